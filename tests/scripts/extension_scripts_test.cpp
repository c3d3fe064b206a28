// Extension scripts run by the real binary: the binary is copied into a program
// folder that holds the "Qzt_" fixture files, and the main script shows what it
// read in its "Beenden" box (the trace, each value followed by ";").
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
  harness_.WriteScript("Qzt_Notiz.txt", {"^Test", "V81", Label("Objekt(Notiz)_Start"),
                                         Label("Objekt(Notiz)_Ende")});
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
  EXPECT_NE(run.dialogs[0].text.find("Ung\xC3\xBCltige Datei!"), std::string::npos) << run.dialogs[0].text;
  EXPECT_EQ(ShownTrace(run), "Gruss\r\nNachbar;");
}

TEST_F(ExtensionScriptRun, TheExampleGreetsThroughItsExtension) {
  const std::string examples = std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/extension/";
  std::filesystem::copy_file(examples + "Qzt_Gruss.qz4", harness_.Folder() + "Qzt_Gruss.qz4");
  const ScriptRun run = harness_.Run({examples + "gruss.QZ4"}, program_);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].title, "Gruss");
  EXPECT_EQ(run.dialogs[0].text, "Hallo Welt! (Version 1.5)");
}

}  // namespace
}  // namespace qz::test
