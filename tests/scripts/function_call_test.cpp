// The function-call command in real runs: macros of the script's macro section,
// external script files loaded once into the macro context and called with or
// without a chain to the caller's variables, script functions of the macro
// context it loaded, and every refusal with its box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

constexpr const char* kFile = "\xC2\xAE";  // the option "®" in the test's UTF-8

// A label call of the macro context; more options as written ("C", "F").
std::string CallMacro(const std::string& function, const std::string& file = {},
                      const std::vector<std::string>& more = {}) {
  std::string line = Line("53", {" " + function, "D"});
  if (!file.empty()) line += "\t" + std::string(kFile) + file;
  for (const std::string& option : more) line += "\t" + option;
  return line;
}

class FunctionCallRun : public ::testing::Test {
 protected:
  ScriptRun RunScript(const std::vector<std::string>& lines) { return harness_.RunLines(lines); }
  static std::string TraceOf(const ScriptRun& run) { return ShownTrace(run); }
  // An external script file with one label that traces its name.
  void WriteExternal(const std::string& name) {
    harness_.WriteScript(name, {"^Extern", "V81", Label("Zaehle"), Trace("extern"), Return()});
  }

  ScriptHarness harness_;
};

TEST_F(FunctionCallRun, AMacroRunsWithTheCallersVariablesOrChainedToThem) {
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run = RunScript({
      Assign("x", "alt"),
      CallMacro("Setze", "", {"C"}),
      Trace("[x]"),
      CallMacro("Setze"),
      Trace("[x]"),
      // A new, empty macro context has no macros.
      CallMacro("Setze", "", {"F"}),
      ShowTraceAndEnd(),
      Label("~MAKRO:Bibliothek"),
      Label("Setze"),
      Assign("x", "neu"),
      Return(),
  });
  // Chained, the macro's x is its own; unchained it is the caller's.
  EXPECT_EQ(TraceOf(run), "alt;neu;") << run.err;
  ASSERT_EQ(run.dialogs.size(), 2u);
  EXPECT_EQ(run.dialogs[0].text, "Makro 'Setze' nicht gefunden!");
}

TEST_F(FunctionCallRun, AnExternalFileIsLoadedOnceAndCalledTwice) {
  WriteExternal("extern.QZ4");
  const ScriptRun run = RunScript({
      CallMacro("Zaehle", "extern.QZ4"),
      CallMacro("Zaehle", "\"extern.QZ4\""),
      // Loaded already and no function named: nothing runs.
      CallMacro("", "extern.QZ4"),
      // A new macro context loads the file again.
      CallMacro("Zaehle", "extern.QZ4", {"F"}),
      ShowTraceAndEnd(),
  });
  // Loading it twice into one context would have reported the label twice.
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(TraceOf(run), "extern;extern;extern;");
}

// A function that a loaded file lacks is missing: the file is not loaded a
// second time (which would report each of its labels as doubled), and its
// labels still run once per call.
TEST_F(FunctionCallRun, AFunctionALoadedFileLacksIsReportedWithoutLoadingItAgain) {
  WriteExternal("extern.QZ4");
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run = RunScript({
      CallMacro("Zaehle", "extern.QZ4"),
      CallMacro("Nichts", "extern.QZ4"),
      CallMacro("Zaehle", "extern.QZ4"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Externe Funktion");
  EXPECT_EQ(run.dialogs[0].text,
            "Externe Funktion 'Nichts' nicht gefunden!\r\n" + harness_.Folder() + "extern.QZ4");
  EXPECT_EQ(TraceOf(run), "extern;extern;");
}

// A loaded file with a macro section of its own starts the macro context anew
// there: the macros before it are gone, the file's own lines before its section
// too, and a macro it defines again is no doubled label.
TEST_F(FunctionCallRun, ALoadedFilesMacroSectionReplacesTheMacrosBefore) {
  harness_.WriteScript(
      "bibliothek.QZ4",
      {"^Bibliothek", "V81", Label("Vorher"), Trace("vorher"), Return(), Label("~MAKRO:Neu"),
       Label("Setze"), Trace("neu"), Return(), Label("Zaehle"), Trace("zaehle"), Return()});
  harness_.SetAnswers({"Ignorieren", "Ignorieren", "Ignorieren"});
  const ScriptRun run = RunScript({
      CallMacro("Setze"),
      CallMacro("Zaehle", "bibliothek.QZ4"),
      CallMacro("Setze"),
      CallMacro("Alt"),
      CallMacro("Vorher"),
      // Its marker went with the macros before the section: the file loads again.
      CallMacro("Zaehle", "bibliothek.QZ4"),
      ShowTraceAndEnd(),
      Label("~MAKRO:Alt"),
      Label("Setze"),
      Trace("alt"),
      Return(),
      Label("Alt"),
      Trace("alt2"),
      Return(),
  });
  EXPECT_EQ(TraceOf(run), "alt;zaehle;neu;zaehle;") << run.err;
  ASSERT_EQ(run.dialogs.size(), 3u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "Makro 'Alt' nicht gefunden!");
  EXPECT_EQ(run.dialogs[1].text, "Makro 'Vorher' nicht gefunden!");
}

// A label the loaded file holds twice is a script error of the run, reported
// once the file's labels are built: the error label runs, then an OK-only box.
TEST_F(FunctionCallRun, ALabelDoubledInALoadedFileIsAScriptError) {
  harness_.WriteScript("doppelt.QZ4", {"^Doppelt", "V81", Label("Zaehle"), Trace("zaehle"),
                                       Return(), Label("ZAEHLE"), Return()});
  const ScriptRun run = RunScript({
      CallMacro("Zaehle", "doppelt.QZ4"),
      ShowTraceAndEnd(),
      Label("Laufzeitfehler"),
      Trace("[Qz.FEHLER.BESCHREIBUNG]"),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Doppelte Marke");
  EXPECT_EQ(run.dialogs[0].text, "Marke 'Zaehle' doppelt");
  EXPECT_EQ(run.dialogs[0].buttons, "OK");
  // The last of the two is the one called.
  EXPECT_EQ(TraceOf(run), "Marke 'Zaehle' doppelt;") << run.err;
}

TEST_F(FunctionCallRun, MissingFilesMacrosAndFunctionsAreScriptErrors) {
  WriteExternal("extern.QZ4");
  harness_.WriteScript("text.QZ4", {"kein Skript"});
  harness_.SetAnswers({"Ignorieren", "Ignorieren", "Ignorieren", "OK", "Ignorieren"});
  const ScriptRun run = RunScript({
      CallMacro("Zaehle", "fehlt.QZ4"),
      CallMacro("Nichts"),
      CallMacro("Nichts", "extern.QZ4"),
      CallMacro("Zaehle", "text.QZ4"),
      ExitCode("3"),
  });
  EXPECT_EQ(run.exitCode, 3) << run.err;
  const std::string folder = harness_.Folder();
  ASSERT_EQ(run.dialogs.size(), 5u) << run.err;
  for (const DialogEntry& box : {run.dialogs[0], run.dialogs[1], run.dialogs[2], run.dialogs[4]}) {
    EXPECT_EQ(box.title, "Externe Funktion");
    EXPECT_EQ(box.buttons, "Abbrechen|Wiederholen|Ignorieren");
  }
  EXPECT_EQ(run.dialogs[0].text, "Externe Skriptdatei 'fehlt.QZ4' nicht gefunden!");
  EXPECT_EQ(run.dialogs[1].text, "Makro 'Nichts' nicht gefunden!");
  EXPECT_EQ(run.dialogs[2].text,
            "Externe Funktion 'Nichts' nicht gefunden!\r\n" + folder + "extern.QZ4");
  // A file that is not a script: the reader's box, then the missing function.
  EXPECT_NE(run.dialogs[3].text.find("Ung\xC3\xBCltige Skriptdatei"), std::string::npos);
  EXPECT_EQ(run.dialogs[4].text,
            "Externe Funktion 'Zaehle' nicht gefunden!\r\n" + folder + "text.QZ4");
}

// A script function that only the macro context holds, called on every pass of
// a loop (as the whole text, beside other text, with its argument written out),
// is the one the macro context holds at that pass: a new macro context loaded
// halfway through brings its own.
TEST_F(FunctionCallRun, AFunctionCalledInALoopIsTheOneTheMacroContextHoldsNow) {
  for (const char* name : {"eins", "zwei"}) {
    harness_.WriteScript(std::string(name) + ".QZ4",
                         {"^Bibliothek", "V81", Label("Lade"), Return(), Label("FUNKTION.Wert(a)"),
                          Line("45", {"A" + std::string(name) + "[a]"})});
  }
  const ScriptRun run = RunScript({
      CallMacro("Lade", "eins.QZ4"),
      Line("33", {"Zi", "S1", "E4"}),
      If("[i]=3"),
      CallMacro("Lade", "zwei.QZ4", {"F"}),
      EndIf(),
      Assign("w", "[Qz.FUNKTION.Wert [i]]"),
      Trace("[w]/[Qz.FUNKTION.Wert [i]]/[Qz.FUNKTION.Wert 9]"),
      Line("34"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run),
            "eins1/eins1/eins9;eins2/eins2/eins9;zwei3/zwei3/zwei9;zwei4/zwei4/zwei9;")
      << run.err;
}

TEST_F(FunctionCallRun, AQz3FileIsRefused) {
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run = RunScript({CallMacro("Start", "alt.qz3"), ExitCode("4")});
  EXPECT_EQ(run.exitCode, 4) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler Externe Funktion in Zeile 1");
  EXPECT_EQ(run.dialogs[0].text.rfind("QZ3-Skripte k\xC3\xB6nnen nicht eingebunden werden", 0), 0u)
      << run.dialogs[0].text;
}

}  // namespace
}  // namespace qz::test
