// Plug-in controls in real runs: a copy of the program whose "plugins" folder
// holds the test control of number 60 and the example control of number 62.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/program_with_plugins.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/temp_tree.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

const std::string kExampleControl =
    (fs::path(QUAZOR_BINARY).parent_path() / "examples/plugin-qt/quazor_example_control.so")
        .string();

class ControlPluginScripts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    app_ = ProgramWithPlugins({{QUAZOR_CONTROL_FIXTURE, "fixture_control60.so"},
                               {kExampleControl, "text_tools_control.so"}});
  }
  static void TearDownTestSuite() { app_.reset(); }

  ScriptRun RunScript(const std::vector<std::string>& lines,
                      const std::vector<std::string>& answers = {}) {
    std::vector<std::string> script = {"^Test", "V81"};
    script.insert(script.end(), lines.begin(), lines.end());
    harness_.WriteScript("t.QZ4", script);
    harness_.SetAnswers(answers);
    return harness_.Run({"t.QZ4"}, app_->Path() + "/quazor");
  }
  // Command 60 performing one request with options A.. as its parameters.
  static std::string Request(const std::string& name, std::initializer_list<std::string> args,
                             bool wrapped = false) {
    std::vector<std::string> options = {" " + name};
    char option = 'A';
    for (const std::string& arg : args) options.push_back(std::string(1, option++) + arg);
    if (wrapped) options.push_back("U");
    std::string line = "60\t0\t";
    for (const std::string& text : options) line += "\t" + text;
    return line;
  }

  static std::unique_ptr<TempTree> app_;
  ScriptHarness harness_;
};

std::unique_ptr<TempTree> ControlPluginScripts::app_;

TEST_F(ControlPluginScripts, ThePluginCategoryDescribesTheControls) {
  const ScriptRun run = RunScript({
      Trace("[Qz.PLUGIN.ANZAHL]"),
      Trace("[Qz.PLUGIN(60).NAME]"),
      Trace("[Qz.PLUGIN(Teststeuerung).NUMMER]"),
      Trace("[Qz.PLUGIN(60).DATEI]"),
      Trace("[Qz.PLUGIN(60).VERSION]"),
      Trace("[Qz.PLUGIN(60).DESIGNBAR]"),
      Trace("[Qz.PLUGIN(62).NAME]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "3;Teststeuerung;60;" + app_->Path() +
                                 "/plugins/fixture_control60.so;1.50.0;1;Textwerkzeug;");
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(ControlPluginScripts, TheCommandDrivesTheRequests) {
  QImage picture(7, 5, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(QString::fromStdString(harness_.Folder() + "bild.png")));
  harness_.SetEnvironment("QUAZOR_PRINT_PDF", harness_.Folder());
  const ScriptRun run = RunScript({
      Assign("x", "1"),
      Request("Rechne", {"6*7"}),
      Trace("[Ergebnis]"),
      Request("DoSubst", {"a[x]b"}),
      Trace("[Ergebnis]"),
      Request("GetColor", {"$255"}),
      Trace("[Ergebnis]"),
      Request("SucheLabel", {"Ereignis"}),
      Trace("[Ergebnis]"),
      Request("Interrupt", {"Ereignis", "1"}, true),
      Trace("[Ergebnis]"),
      Request("GetPicture", {"bild.png"}),
      Trace("[Ergebnis]"),
      Request("GetPrinter", {}),
      Trace("[Ergebnis]"),
      Request("SetVar", {"neu", "wert"}),
      Trace("[neu]"),
      ShowTraceAndEnd(),
      Label("Ereignis"),
      Trace("im Ereignis"),
      Return(),
  });
  EXPECT_EQ(ShownTrace(run),
            "6*7|42;a1b|a1b;$255|255;Ereignis|19;im Ereignis;Ereignis|Ereignis|1|wahr;"
            "bild.png|Bild 7x5;Drucker;wert;");
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(ControlPluginScripts, AFailingRequestShowsTheBoxAndKeepsItsParameters) {
  const ScriptRun run = RunScript(
      {
          Request("SplitLine1", {"a,b", "", ","}),
          Trace("[Ergebnis]"),
          Request("Unbekannt", {"eins"}),
          Trace("[Ergebnis]"),
          ShowTraceAndEnd(),
      },
      {"Ignorieren"});
  ASSERT_EQ(run.dialogs.size(), 2u);
  EXPECT_EQ(run.dialogs[0].title, "Fehler");
  EXPECT_EQ(run.dialogs[0].text.substr(0, 26), "PlugIn-Ereignis SplitLine1");
  EXPECT_EQ(ShownTrace(run), "a,b||,|;eins|;");
}

TEST_F(ControlPluginScripts, TheCategoryReadsAndWritesThroughThePlugIn) {
  const ScriptRun run = RunScript({
      Trace("[FIXTURE60.ECHO abc]"),
      Assign("FIXTURE60.WERT", "behalten"),
      Trace("[FIXTURE60.GESPEICHERT]"),
      Trace("[FIXTURE60.INITS]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "FIXTURE60.ECHO(abc)!;behalten;1;");
}

TEST_F(ControlPluginScripts, BothArgumentFormsReachOnlyTheOwnCategory) {
  const ScriptRun run = RunScript({
      Trace("[FIXTURE60.ECHO(abc)]"),
      Trace("[Qz.FIXTURE60.ECHO abc]"),
      // Categories that share its first letters are not its own.
      Trace("[Qz.FIXTURE6.ECHO abc]"),
      Trace("[Qz.FIXTURE600.ECHO abc]"),
      Assign("FIXTURE6.WERT", "nicht"),
      Trace("[FIXTURE60.GESPEICHERT]"),
      Trace("[Qz.TEXTWERK.LAENGE(abcd)]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "FIXTURE60.ECHO(ABC)!;FIXTURE60.ECHO(abc)!;;;;4;");
}

TEST_F(ControlPluginScripts, TheExampleReversesAndMeasures) {
  const ScriptRun run = RunScript({
      Assign("Name", "Welt"),
      Line("62", {" Hallo [Name]", "=Gedreht"}),
      Trace("[Gedreht]"),
      Trace("[TEXTWERK.LAENGE Hallo Welt]"),
      Trace("[TEXTWERK.GROSS Hallo]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "tleW ollaH;10;HALLO;");
}

}  // namespace
}  // namespace qz::test
