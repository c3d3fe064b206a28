// DLL plug-ins in real runs: the test plug-in (tests/support/dll_plugin) and the
// example plug-in lie beside a copy of the program. The test plug-in logs its
// export calls, and its command drives one host request per line, leaving the
// answer in the variable "ergebnis".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/planted_code.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string PluginLine(const std::string& command, const std::string& para) {
  return Fields({command, "0", para});
}

class DllPluginScripts : public ::testing::Test {
 protected:
  DllPluginScripts() {
    std::filesystem::create_directory(programFolder_);
    std::filesystem::copy_file(QUAZOR_BINARY, programFolder_ + "quazor");
    PlantCodeFile(QUAZOR_PLUGIN_FIXTURE, programFolder_ + "QzPIFixture.qzd");
    harness_.SetEnvironment("QZPI_FIXTURE_LOG", log_);
  }

  ScriptRun RunMain(std::vector<std::string> lines, const std::vector<std::string>& labels = {}) {
    lines.insert(lines.begin(), {"^Test", "V81"});
    lines.push_back(ShowTraceAndEnd());
    lines.insert(lines.end(), labels.begin(), labels.end());
    return harness_.Run({harness_.WriteScript("haupt.QZ4", lines)}, programFolder_ + "quazor");
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    std::ifstream log(log_);
    std::string line;
    while (std::getline(log, line)) calls.push_back(line);
    return calls;
  }
  size_t Count(const std::string& call) const {
    const std::vector<std::string> calls = Calls();
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
  }

  ScriptHarness harness_;
  std::string programFolder_ = harness_.Folder() + "programm/";
  std::string log_ = harness_.Folder() + "calls.log";
};

TEST_F(DllPluginScripts, ThePluginCategoryDescribesTheFixture) {
  const ScriptRun run = RunMain({
      Trace("[Qz.PLUGIN.ANZAHL]"),
      Trace("[Qz.PLUGIN(77).NAME]"),
      Trace("[Qz.PLUGIN(testmodul).NUMMER]"),
      Trace("[Qz.PLUGIN(77).VERSION]"),
      Trace("[Qz.PLUGIN(77).BESCHREIBUNG]"),
      Trace("[Qz.PLUGIN(77).DATEI]"),
  });
  const std::string shown = ShownTrace(run);
  EXPECT_TRUE(shown.starts_with("2;Testmodul;77;2"));
  EXPECT_NE(shown.find(";Ein Modul der Tests;"), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with("programm/QzPIFixture.qzd;") ||
              shown.ends_with("programm\\QzPIFixture.qzd;"))
      << shown;
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(DllPluginScripts, CommandsGetTheRawParameterAndVariablesReachThePlugin) {
  const ScriptRun run = RunMain({
      Assign("x", "Wert"),
      PluginLine("77", "Hallo [x]"),
      Trace("[Qz.Fixt.Wert]"),
      Trace("[Qz.FIXT.neg]"),
      Trace("[Qz.Fixt.Args a b]"),
      Assign("Fixt.Wert", "[x]5"),
  });
  EXPECT_EQ(ShownTrace(run), "abc;abc;a b;");
  const std::vector<std::string> calls = Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Execute Hallo [x]"), calls.end());
  EXPECT_EQ(Count("SetVar WERT=Wert5") + Count("SetVar Wert=Wert5"), 1U);
  EXPECT_EQ(run.exitCode, 0);
}

// "NAME(args)" hands its arguments over as the blank form does; the name, and
// with it the text in its parentheses, arrives in capitals.
TEST_F(DllPluginScripts, ArgumentsInParenthesesReachThePluginAsArguments) {
  const ScriptRun run = RunMain({
      Trace("[Qz.Fixt.Args(abcd)]"),
      Trace("[Fixt.Args(xy)]"),
      Trace("[Qz.Fixt.Args abcd]"),
      Trace("[Qz.Fixt.Wert()]"),
  });
  EXPECT_EQ(ShownTrace(run), "ABCD;XY;abcd;abc;");
  EXPECT_EQ(Count("GetVar ARGS 0") + Count("GetVar Args 0"), 3U);
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(DllPluginScripts, AnEmptyAnswerAsksTheNextPlugin) {
  // A second copy of the fixture (number 78, same category) answers what the
  // first leaves empty.
  PlantCodeFile(QUAZOR_PLUGIN_FIXTURE, programFolder_ + "QzPIZweit.qzd");
  const ScriptRun run =
      RunMain({Trace("[Qz.PLUGIN.ANZAHL]"), Trace("[Qz.Fixt.Leer]"), Trace("[Qz.Fixt.Wert]")});
  EXPECT_EQ(ShownTrace(run), "3;zweiter;abc;");
  EXPECT_EQ(Count("GetVar LEER 0") + Count("GetVar Leer 0"), 2U);
  EXPECT_EQ(Count("GetVar WERT 0") + Count("GetVar Wert 0"), 1U);
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(DllPluginScripts, CallbackRequestsFromTheCommand) {
  const ScriptRun run = RunMain(
      {
          Assign("v", "vier"),
          PluginLine("77", "subst|0|-1|10|[v]"),
          Trace("[ergebnis]"),
          PluginLine("77", "SUBST|0|-1|3|[v]"),
          Trace("[ergebnis]"),
          PluginLine("77", "SUBST|0|3|10|abcdef"),
          Trace("[ergebnis]"),
          PluginLine("77", "SETVAR|0|-1|N|gesetzt= [v]"),
          Trace("[gesetzt]"),
          PluginLine("77", "SEARCHLABEL|0|-1|N|Fehlt"),
          Trace("[ergebnis]"),
          PluginLine("77", "WASAUCHIMMER|0|-1|5|x"),
          Trace("[ergebnis]"),
          PluginLine("77", "SUBST|0|N|5|x"),
          Trace("[ergebnis]"),
          PluginLine("77", "INTERRUPT|0|-1|N|Marke"),
          Trace("[ergebnis]"),
          Trace("[marke]"),
      },
      {
          Label("Marke"),
          Calculate("marke", "[marke] + 1"),
          // The label runs the plug-in's command again: it is not restarted.
          PluginLine("77", "INTERRUPT|0|-1|N|Marke"),
          Return(),
      });
  EXPECT_EQ(ShownTrace(run), "4:vier      ;4:   ;3:abc       ; vier;-1:;0:     ;0:     ;-1:;1;");
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(DllPluginScripts, ThePluginActivatesAWindowForTheLinesThatFollow) {
  const ScriptRun run = RunMain({
      Line("39", {" Erstes", "GEins", "W40", "H30"}),
      Line("39", {" Zweites", "GZwei", "W40", "H30"}),
      PluginLine("77", "ACTIVATE|0|-1|N|eins"),
      Trace("[ergebnis]"),
      Trace("[Anzeige.TITEL]"),
      // The window command without a name now works on the activated window.
      Line("39", {" Erstes neu"}),
      Trace("[Anzeige(Eins).TITEL]"),
      PluginLine("77", "ACTIVATE|0|-1|N|Fehlt"),
      Trace("[Anzeige.TITEL]"),
      PluginLine("77", "REFRESH|0|N|N|"),
      Trace("[ergebnis]"),
  });
  EXPECT_EQ(ShownTrace(run), "0:;Erstes;Erstes neu;Erstes neu;0:;");
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(DllPluginScripts, ThePluginReportsAnErrorAndTheScriptGoesOn) {
  harness_.SetAnswers({"Abbrechen"});
  const ScriptRun run = RunMain({
      PluginLine("77", "RAISEERROR|0|-1|N|Etwas ging schief"),
      Trace("weiter"),
  });
  ASSERT_FALSE(run.dialogs.empty());
  EXPECT_NE(run.dialogs.front().text.find("Etwas ging schief"), std::string::npos)
      << run.dialogs.front().text;
  // Abort is not acted on: the script runs to its end.
  EXPECT_EQ(ShownTrace(run), "weiter;");
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(DllPluginScripts, AtTheEndThePluginIsStoppedThreeTimesAndUnloaded) {
  const ScriptRun run = RunMain({Trace("[Qz.PLUGIN.ANZAHL]")});
  EXPECT_EQ(ShownTrace(run), "2;");
  EXPECT_EQ(Count("Stop"), 3U);
  const std::vector<std::string> calls = Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "unload");
}

TEST_F(DllPluginScripts, ARefusedPluginIsNotRegistered) {
  struct Case {
    const char* variable;
    const char* value;
    size_t numberAsked;
  };
  const Case cases[] = {
      {"QZPI_FIXTURE_HANDSHAKE", "zero", 0},
      {"QZPI_FIXTURE_HANDSHAKE", "wrong", 1},
      {"QUAZOR_PLUGIN_HANDSHAKE", "Anders", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::filesystem::remove(log_);
    harness_.SetEnvironment(c.variable, c.value);
    const ScriptRun run = RunMain({Trace("[Qz.PLUGIN.ANZAHL]")});
    harness_.SetEnvironment(c.variable, "");
    EXPECT_EQ(ShownTrace(run), "1;");
    EXPECT_NE(run.err.find("Ung\xC3\xBCltiges DLL-PlugIn: QzPIFixture.qzd"), std::string::npos)
        << run.err;
    EXPECT_EQ(Count("CmdNumber"), c.numberAsked);
    EXPECT_EQ(Count("Stop"), 0U);
    EXPECT_EQ(Count("unload"), 1U);
  }
}

TEST_F(DllPluginScripts, TheExamplePluginAddsACommandAndACategory) {
  PlantCodeFile(QUAZOR_PLUGIN_EXAMPLE, programFolder_ + "QzPIBeispiel.qzd");
  const ScriptRun run = RunMain({
      Assign("name", "Welt"),
      PluginLine("80", "Hallo [name]"),
      Trace("[beispiel]"),
      Trace("[Qz.Beispiel.Anzahl]"),
      Assign("Beispiel.Anzahl", "5"),
      Trace("[Qz.Beispiel.Anzahl]"),
      Trace("[Qz.Beispiel.Gross abc]"),
      Trace("[Qz.PLUGIN.ANZAHL]"),
  });
  EXPECT_EQ(ShownTrace(run), "HALLO WELT;1;5;ABC;3;");
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
}  // namespace qz::test
