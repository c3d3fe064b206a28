// Extension scripts run by the real binary: the binary is copied into a program
// folder that holds the "Qzt_" fixture files, and the main script shows what it
// read in its "Beenden" box (the trace, each value followed by ";").
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/planted_code.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string XtReturn(const std::string& value) { return Line("45", {"A" + value}); }

// Gruss: "!Version" 1.5, a property Text with read and write labels, and
// "!Ausführen", which greets the parameter Name.
std::vector<std::string> GreetingExtension() {
  return {
      "^Test",
      "V81",
      Label("Objekt(Gruss)_Start"),
      Label("Gruss_Start"),
      Assign("text", "leer"),
      Return(),
      Label("Gruss_!Version_Lesen"),
      XtReturn("1.5"),
      Label("Gruss_Text_Lesen"),
      XtReturn("[text]"),
      Label("Gruss_Text_Schreiben"),
      Assign("text", "[Text_Wert]"),
      Return(),
      Label("Gruss_!Ausf\xC3\xBChren_Lesen"),
      Assign("text", "Hallo [Qz.BEFEHLSPARAMETER.Name]"),
      XtReturn("0"),
      Label("Objekt(Gruss)_Ende"),
      // A second object derived from the first; its "!Version" is empty.
      Label("Objekt(Nachbar)_Start(Abgeleitet von:Gruss)"),
      Label("Nachbar_!Version_Lesen"),
      XtReturn(""),
      Label("Objekt(Nachbar)_Ende"),
  };
}

// The serial parameter form with one entry Name.
std::string OneParameter(const std::string& value) {
  char lengths[16];
  std::snprintf(lengths, sizeof lengths, "%07zX", value.size());
  return "QzOV10001004Name" + std::string(lengths) + value;
}

std::string ExtensionCommand(const std::string& name, const std::string& parameters) {
  return Line("-1", {"F" + name, " " + parameters});
}

class ExtensionScriptRun : public ::testing::Test {
 protected:
  ExtensionScriptRun() {
    program_ = harness_.Folder() + "quazor";
    std::filesystem::copy_file(QUAZOR_BINARY, program_);
  }

  ScriptRun RunMain(std::vector<std::string> lines) {
    lines.insert(lines.begin(), {"^Test", "V81"});
    lines.push_back(ShowTraceAndEnd());
    return harness_.Run({harness_.WriteScript("haupt.QZ4", lines)}, program_);
  }

  ScriptHarness harness_;
  std::string program_;
};

TEST_F(ExtensionScriptRun, NoExtensionFilesGiveAnEmptyCategory) {
  const ScriptRun run = RunMain({
      Trace("[Qz.QZTENSION.ANZAHL]"),
      Trace("[Qz.QZTENSION.LISTE]"),
      Trace("[Qz.QZTENSION(1).NAME]"),
      Trace("[Qz.Gruss.Text]"),
  });
  EXPECT_EQ(ShownTrace(run), "0;;;;");
}

TEST_F(ExtensionScriptRun, TheCategoryAnswersForEveryKeyAndPosition) {
  harness_.WriteScript("Qzt_Gruss.qz4", GreetingExtension());
  harness_.WriteScript("Qzt_Notiz.txt",
                       {"^Test", "V81", Label("Objekt(Notiz)_Start"), Label("Objekt(Notiz)_Ende")});
  struct Case {
    std::string reference;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"[Qz.QZTENSION.ANZAHL]", "2"},
      {"[Qz.QZTENSION.LISTE]", "Gruss\r\nNachbar"},
      {"[Qz.QZTENSION(1).NAME]", "Gruss"},
      {"[Qz.QZTENSION(2).NAME]", "Nachbar"},
      {"[Qz.QZTENSION(0).NAME]", ""},
      {"[Qz.QZTENSION(99).NAME]", ""},
      {"[Qz.QZTENSION(abc).NAME]", "abc"},
      {"[Qz.QZTENSION(abc).DA]", "0"},
      {"[Qz.QZTENSION(1).VERSION]", "1.5"},
      {"[Qz.QZTENSION(Gruss).DA]", "1"},
      {"[Qz.QZTENSION(Gruss).INSTALLIERT]", "1"},
      {"[Qz.QZTENSION(Nachbar).DA]", "0"},
      {"[Qz.QZTENSION(Gruss).ANDERES]", ""},
      {"[Qz.PLUGIN(Gruss).VERSION]", "1.5"},
  };
  std::vector<std::string> lines;
  std::string expected;
  for (const Case& c : cases) {
    lines.push_back(Trace(c.reference));
    expected += c.value + ";";
  }
  EXPECT_EQ(ShownTrace(RunMain(lines)), expected);
}

TEST_F(ExtensionScriptRun, CommandAndPropertiesReachTheExtension) {
  harness_.WriteScript("Qzt_Gruss.qz4", GreetingExtension());
  const ScriptRun run = RunMain({
      Trace("[Qz.Gruss.Text]"),
      Assign("wer", "Welt"),
      ExtensionCommand("Gruss", OneParameter("[wer]")),
      Trace("[wer]"),
      Trace("[Qz.Gruss.Text]"),
      ExtensionCommand("Gruss", "kein Parameterformat"),
      Trace("[Qz.Gruss.Text]"),
      Assign("Gruss.Text", "gesetzt"),
      Trace("[Qz.Gruss.Text]"),
      Trace("[Qz.Gruss.Unbekannt]"),
  });
  EXPECT_EQ(ShownTrace(run), "leer;Welt;Hallo Welt;Hallo ;gesetzt;;");
}

TEST_F(ExtensionScriptRun, OnlyAMissingExtensionIsReportedMissing) {
  harness_.WriteScript("Qzt_Gruss.qz4", GreetingExtension());
  harness_.SetAnswers({"OK"});
  const ScriptRun run = RunMain({
      If("1 = 0"),
      ExtensionCommand("Nachbar", ""),
      ExtensionCommand("Fehlt", ""),
      EndIf(),
      Trace("gelaufen"),
  });
  ASSERT_FALSE(run.dialogs.empty());
  EXPECT_EQ(run.dialogs.front().title, "Fehlende Komponenten");
  EXPECT_NE(run.dialogs.front().text.find("Fehlt"), std::string::npos);
  EXPECT_EQ(run.dialogs.front().text.find("Nachbar"), std::string::npos);
  EXPECT_EQ(ShownTrace(run), "gelaufen;");
}

TEST_F(ExtensionScriptRun, TheStartFolderIsScannedOnlyWhenAllowed) {
  // The program lives in a folder of its own; the run starts in the harness
  // folder, which holds the extension file.
  const std::string programFolder = harness_.Folder() + "programm/";
  std::filesystem::create_directory(programFolder);
  std::filesystem::copy_file(QUAZOR_BINARY, programFolder + "quazor");
  harness_.WriteScript("Qzt_Gruss.QZ4", GreetingExtension());
  const std::string main = harness_.WriteScript(
      "haupt.QZ4", {"^Test", "V81", Trace("[Qz.QZTENSION.ANZAHL]"), ShowTraceAndEnd()});
  struct Case {
    std::string setting;
    std::string count;
  };
  for (const Case& c : std::vector<Case>{{"0", "0"}, {"1", "2"}}) {
    harness_.SetEnvironment("QUAZOR_START_FOLDER_PLUGINS", c.setting);
    EXPECT_EQ(ShownTrace(harness_.Run({main}, programFolder + "quazor")), c.count + ";")
        << "setting " << c.setting;
  }
}

TEST_F(ExtensionScriptRun, BadProgramFilesAreRefusedOrSkipped) {
  harness_.WriteScript("Qzt_Gruss.qz4", GreetingExtension());
  // Passes the scan by its last bytes, but the loader finds no valid trailer.
  std::ofstream(harness_.Folder() + "Qzt_Falsch.exe", std::ios::binary) << "MZ kein Skript qz4";
  std::ofstream(harness_.Folder() + "Qzt_Kurz.EXE", std::ios::binary) << "QZ";
  const ScriptRun run = RunMain({Trace("[Qz.QZTENSION.LISTE]")});
  ASSERT_GE(run.dialogs.size(), 2u);
  EXPECT_EQ(run.dialogs[0].title, "Fehler beim Laden!");
  EXPECT_NE(run.dialogs[0].text.find("Ung\xC3\xBCltige Datei!"), std::string::npos)
      << run.dialogs[0].text;
  EXPECT_EQ(ShownTrace(run), "Gruss\r\nNachbar;");
}

TEST_F(ExtensionScriptRun, TheExampleGreetsThroughItsExtension) {
  const std::string examples = std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/extension/";
  PlantCodeFile(examples + "Qzt_Gruss.qz4", harness_.Folder() + "Qzt_Gruss.qz4");
  const ScriptRun run = harness_.Run({examples + "gruss.QZ4"}, program_);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].title, "Gruss");
  EXPECT_EQ(run.dialogs[0].text, "Hallo Welt! (Version 1.5)");
}

// Appends a mark and a ";" to the trace t of the main script, from extension code.
std::string TraceToMain(const std::string& mark) {
  return Assign("HAUPTVARIABLEN.t", "[Qz.HAUPTVARIABLEN.t]" + mark + ";");
}

// Rechner: its command and its property Wert divide by zero half-way; its
// "!Stopp" shows a box, so a test sees that the stop reached the extension.
// With failingDescription its "!Beschreibung", which the name list reads at
// program start, divides by zero as well.
std::vector<std::string> FailingExtension(bool failingDescription = false) {
  std::vector<std::string> lines = {
      "^Test",
      "V81",
      Label("Objekt(Rechner)_Start"),
      Label("Rechner_!Ausf\xC3\xBChren_Lesen"),
      TraceToMain("vor"),
      Calculate("x", "1/0"),
      TraceToMain("nach"),
      XtReturn("0"),
      Label("Rechner_Wert_Lesen"),
      Calculate("x", "2/0"),
      XtReturn("7"),
      Label("Rechner_!Stopp_Lesen"),
      Line("5", {"MRechner gestoppt"}),
      XtReturn("0"),
  };
  if (failingDescription) {
    lines.insert(lines.end(),
                 {Label("Rechner_!Beschreibung_Lesen"), Calculate("x", "3/0"), XtReturn("")});
  }
  lines.push_back(Label("Objekt(Rechner)_Ende"));
  return lines;
}

// A script error inside extension code is reported like any other; after
// Ignore the extension's routine goes on, and the caller goes on with its own
// next line, its counter untouched by the extension's lines.
TEST_F(ExtensionScriptRun, AfterAnIgnoredErrorInTheExtensionBothGoOn) {
  harness_.WriteScript("Qzt_Rechner.qz4", FailingExtension());
  harness_.SetAnswers({"Ignorieren", "Ignorieren", "OK", "OK"});
  const ScriptRun run = RunMain({
      Trace("start"),
      ExtensionCommand("Rechner", ""),
      Trace("weiter"),
      Trace("[Qz.Rechner.Wert]"),
      Trace("ende"),
  });
  EXPECT_EQ(ShownTrace(run), "start;vor;nach;weiter;7;ende;");
  ASSERT_EQ(run.dialogs.size(), 4u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler beim Rechnen");
  EXPECT_EQ(run.dialogs[0].text.rfind("1/0\r\nDivision durch 0", 0), 0u) << run.dialogs[0].text;
  EXPECT_EQ(run.dialogs[1].title, "Fehler beim Rechnen");
  EXPECT_EQ(run.dialogs[1].text.rfind("2/0\r\nDivision durch 0", 0), 0u) << run.dialogs[1].text;
  EXPECT_EQ(run.dialogs[3].text, "Rechner gestoppt");
}

// Abort in the error box of extension code ends the program as a user abort:
// nothing after the failing line runs, neither in the extension nor in the
// caller, the stop still reaches the extension, and the exit code the script
// set stays.
TEST_F(ExtensionScriptRun, AbortInTheExtensionEndsTheProgram) {
  harness_.WriteScript("Qzt_Rechner.qz4", FailingExtension());
  struct Case {
    std::string use;  // the main script's line that reaches the extension
    std::string failing;
  };
  const std::vector<Case> cases = {
      {ExtensionCommand("Rechner", ""), "1/0"},
      {Trace("[Qz.Rechner.Wert]"), "2/0"},
  };
  for (const Case& c : cases) {
    harness_.SetAnswers({"Abbrechen", "OK", "OK"});
    const ScriptRun run = RunMain({ExitCode("3"), c.use, ExitCode("9"), Trace("weiter")});
    EXPECT_EQ(run.exitCode, 3) << c.failing << " " << run.err;
    // The error box and the extension's stop box; no trace box of the main script.
    ASSERT_EQ(run.dialogs.size(), 2u) << c.failing << " " << run.err;
    EXPECT_EQ(run.dialogs[0].title, "Fehler beim Rechnen");
    EXPECT_EQ(run.dialogs[0].text.rfind(c.failing + "\r\nDivision durch 0", 0), 0u)
        << run.dialogs[0].text;
    EXPECT_EQ(run.dialogs[1].text, "Rechner gestoppt");
  }
}

// At program start, while no run is active, the name list reads each
// extension's "!Beschreibung": an error there is reported, and after Ignore the
// main script runs from its first line as usual; Abort ends the program before
// the main script runs.
TEST_F(ExtensionScriptRun, AnErrorWhileTheExtensionsLoadLeavesNoRunBehind) {
  harness_.WriteScript("Qzt_Rechner.qz4", FailingExtension(true));
  struct Case {
    std::string answer;
    std::string trace;
    int exitCode;
  };
  const std::vector<Case> cases = {
      {"Ignorieren", "start;1;", 5},
      {"Abbrechen", "", 0},
  };
  for (const Case& c : cases) {
    harness_.SetAnswers({c.answer, "OK", "OK"});
    const ScriptRun run = RunMain({Trace("start"), Trace("[Qz.QZTENSION.ANZAHL]"), ExitCode("5")});
    EXPECT_EQ(run.exitCode, c.exitCode) << c.answer << " " << run.err;
    ASSERT_FALSE(run.dialogs.empty()) << c.answer;
    EXPECT_EQ(run.dialogs[0].title, "Fehler beim Rechnen");
    EXPECT_EQ(run.dialogs[0].text.rfind("3/0\r\nDivision durch 0", 0), 0u) << run.dialogs[0].text;
    std::string shown;
    for (const DialogEntry& dialog : run.dialogs) {
      if (dialog.title == "Beenden" && dialog.text != "Rechner gestoppt") shown = dialog.text;
    }
    EXPECT_EQ(shown, c.trace) << c.answer;
  }
}

}  // namespace
}  // namespace qz::test
