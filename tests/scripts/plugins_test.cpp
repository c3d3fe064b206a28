// The plug-ins in real runs: the PLUGIN category answers for the built-in agent,
// a line of a command no plug-in has asks whether to go on, and the agent's
// command and variables behave as on a system without the character component.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

class PluginScripts : public ::testing::Test {
 protected:
  ScriptRun RunScript(const std::vector<std::string>& lines,
                      const std::vector<std::string>& answers = {}) {
    harness_.SetAnswers(answers);
    return harness_.RunLines(lines);
  }
  void AddCharacterFile(const std::string& name) {
    const std::string folder = harness_.Folder() + "home/MSAgent/Chars/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + name) << "x";
  }
  static std::vector<std::string> Titles(const ScriptRun& run) {
    std::vector<std::string> titles;
    for (const DialogEntry& box : run.dialogs) titles.push_back(box.title);
    return titles;
  }

  ScriptHarness harness_;
};

TEST_F(PluginScripts, TheCategoryDescribesTheBuiltInAgent) {
  const ScriptRun run = RunScript({
      Trace("[Qz.PLUGIN.ANZAHL]"),
      Trace("[Qz.PLUGIN.LISTE]"),
      Trace("[Qz.PLUGIN(59).NAME]"),
      Trace("[Qz.PLUGIN(1).NUMMER]"),
      Trace("[Qz.PLUGIN(ms-agent).NUMMER]"),
      Trace("[Qz.PLUGIN(1).BESCHREIBUNG]"),
      Trace("[Qz.PLUGIN(59).VERSION]"),
      Trace("[Qz.PLUGIN(59).VERSIONL]"),
      Trace("[Qz.PLUGIN(59).DESIGNBAR]"),
      Trace("[Qz.PLUGIN(59).DA]"),
      // A name that no plug-in has goes to the extension category: no extension.
      Trace("[Qz.PLUGIN(XYZ).DA]"),
      Trace("[Qz.PLUGIN.INITIALISIERUNG]"),
      Trace("[Qz.PLUGIN.ANZAHL]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run),
            "1;MS-Agent;MS-Agent;59;59;Microsoft Agent-Funktionen;2.0.0;20000;0;1;0;1;1;");
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(PluginScripts, AnUnknownCommandAsksAndCancelStops) {
  struct Case {
    std::string answer;
    bool goesOn;
  };
  for (const Case& c : std::vector<Case>{{"OK", true}, {"Abbrechen", false}}) {
    const ScriptRun run = RunScript(
        {
            Line("59", {"AMerlin", "BShow"}),
            Trace("vorher"),
            Line("70", {"Xirgendwas"}),
            Line("70", {"Xnochmal"}),
            Trace("nachher"),
            ShowTraceAndEnd(),
        },
        {"OK", c.answer, "OK"});
    ASSERT_GE(run.dialogs.size(), 2u) << c.answer;
    EXPECT_EQ(run.dialogs[0].title, "Fehlende Komponenten");
    EXPECT_NE(run.dialogs[0].text.find("Nr. '70'"), std::string::npos);
    EXPECT_EQ(run.dialogs[0].text.find("59"), std::string::npos);
    EXPECT_EQ(run.dialogs[1].title, "Ung\xC3\xBCltige Anweisung");
    EXPECT_EQ(run.dialogs[1].text,
              "Die Anweisung '70' in Zeile 3 ist unbekannt!\r\n"
              "Vermutlich handelt es sich dabei um ein nicht installiertes PlugIn.\r\n"
              "Bitte wenden Sie sich an den Programmhersteller.");
    if (c.goesOn) {
      EXPECT_EQ(Titles(run),
                (std::vector<std::string>{"Fehlende Komponenten", "Ung\xC3\xBCltige Anweisung",
                                          "Ung\xC3\xBCltige Anweisung", "Beenden"}));
      EXPECT_EQ(ShownTrace(run), "vorher;nachher;");
    } else {
      EXPECT_EQ(run.dialogs.size(), 2u);
    }
  }
}

TEST_F(PluginScripts, TheAgentCountsCharacterFilesAndShowsNothing) {
  const std::vector<std::string> lines = {
      Trace("[Qz.MSAgent.AgentVerf\xC3\xBCgbar]"),
      Trace("[Qz.msagent.agentverf\xC3\xBCgbar]"),
      Trace("[Qz.MSAgent.X(Merlin)]"),
      Line("59", {"AMerlin", "BShow"}),
      Trace("weiter"),
      Assign("MSAgent.X", "10"),
      Trace("[MSAgent.X]"),
      ShowTraceAndEnd(),
  };
  ScriptRun run = RunScript(lines);
  EXPECT_EQ(ShownTrace(run), "0;0;;weiter;10;");
  EXPECT_EQ(Titles(run), std::vector<std::string>{"Beenden"});
  AddCharacterFile("Merlin.acs");
  AddCharacterFile("Peedy.ACS");
  AddCharacterFile("liesmich.txt");
  run = RunScript(lines);
  EXPECT_EQ(ShownTrace(run), "2;2;;weiter;10;");
}

TEST_F(PluginScripts, TheExampleListsThePlugins) {
  const ScriptRun run =
      harness_.Run({std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/plugins.QZ4"});
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].title, "Plug-ins");
  EXPECT_EQ(run.dialogs[0].text,
            "1 Plug-in(s):\r\n\r\nMS-Agent\r\n\r\nDas erste: MS-Agent, Nr. 59, Version 2.0.0");
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
}  // namespace qz::test
