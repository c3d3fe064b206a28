// Plug-in controls in real runs: a copy of the program whose "plugins" folder
// holds the test control of number 60, the example control of number 62 and the
// object plug-in of the automation tests (whose QuazorTest.Label a script puts
// on its window with command 9).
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
const std::string kTestObjects = std::string(QUAZOR_PLUGIN_DIR) + "/quazor_test_objects.so";

class ControlPluginScripts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    app_ = ProgramWithPlugins({{QUAZOR_CONTROL_FIXTURE, "fixture_control60.so"},
                               {kExampleControl, "text_tools_control.so"},
                               {kTestObjects, "test_objects.so"}});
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

  // The lines that make every kind of hosted control note its end in the
  // harness's folder: the test control (number 60) writes "Dispose" into
  // "ende.txt", a label on the window "Eins" writes "Dispose Eins" there, and
  // the example control closes its log "protokoll.txt" with "Ende".
  std::vector<std::string> NotingTheEnds() const {
    return {
        Assign("FIXTURE60.ENDE", harness_.Folder() + "ende.txt"),
        Assign("TEXTWERK.PROTOKOLL", harness_.Folder() + "protokoll.txt"),
        Line("62", {" vorher", "=a"}),
        Line("39", {" Eins", "W100", "H60"}),
        Line("9", {"IL", "KQuazorTest.Label"}),
        Assign("ACTIVEX(L).Caption", "Eins"),
        Assign("ACTIVEX(L).DisposeMarker", harness_.Folder() + "ende.txt"),
    };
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

// Whichever way the program or the window ends, each hosted control's Dispose
// runs once, before the process goes.
TEST_F(ControlPluginScripts, EveryHostedControlIsDisposedOnceWhicheverWayTheProgramEnds) {
  const struct {
    const char* name;
    std::vector<std::string> ending;
    std::string ends;
  } cases[] = {
      {"the end command", {End()}, "Dispose\nDispose Eins\n"},
      {"running off the end", {Trace("zuletzt")}, "Dispose\nDispose Eins\n"},
      {"closing the last window", {Line("39", {"U"})}, "Dispose Eins\nDispose\n"},
      {"closing one of two windows",
       {Line("39", {" Zwei", "W50", "H40"}), Line("39", {" Eins", "U"}), Line("31", {"P0.2"}),
        End()},
       "Dispose Eins\nDispose\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(harness_.Folder() + "ende.txt");
    fs::remove(harness_.Folder() + "protokoll.txt");
    std::vector<std::string> lines = NotingTheEnds();
    lines.insert(lines.end(), c.ending.begin(), c.ending.end());
    const ScriptRun run = RunScript(lines);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err.find("quazor"), std::string::npos) << run.err;
    EXPECT_EQ(harness_.ReadFile("ende.txt"), c.ends);
    EXPECT_EQ(harness_.ReadFile("protokoll.txt"), "rehrov\nEnde\n");
  }
}

// A Dispose that throws or crashes ends only itself: the other controls are
// still disposed, the program keeps its exit code, and stderr names the one
// failure in one line.
TEST_F(ControlPluginScripts, AFailingDisposeEndsOnlyItself) {
  const struct {
    const char* kind;
    std::string reason;
  } cases[] = {
      {"werfen", "exception: Dispose geht schief"},
      {"absturz", "signal 11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    fs::remove(harness_.Folder() + "ende.txt");
    fs::remove(harness_.Folder() + "protokoll.txt");
    std::vector<std::string> lines = NotingTheEnds();
    lines.push_back(Assign("FIXTURE60.ENDEART", c.kind));
    lines.push_back(ExitCode("7"));
    lines.push_back(End());
    const ScriptRun run = RunScript(lines);
    EXPECT_EQ(run.exitCode, 7);
    EXPECT_EQ(run.err, "quazor: Dispose of the control PI60 failed (" + c.reason + ")\n");
    EXPECT_EQ(harness_.ReadFile("ende.txt"), "Dispose\nDispose Eins\n");
    EXPECT_EQ(harness_.ReadFile("protokoll.txt"), "rehrov\nEnde\n");
  }
}

// After the re-initialisation the controls are new objects (the test control
// counts no Init yet) that ask the host as before, and the old ones were
// disposed.
TEST_F(ControlPluginScripts, ReinitialisingCreatesTheControlsAnew) {
  const ScriptRun run = RunScript({
      Assign("FIXTURE60.ENDE", harness_.Folder() + "ende.txt"),
      Line("62", {" vorher", "=a"}),
      Trace("[a]/[FIXTURE60.INITS]"),
      Assign("n", "[Qz.PLUGIN.INITIALISIERUNG]"),
      Assign("FIXTURE60.ENDE", harness_.Folder() + "ende_neu.txt"),
      Line("62", {" nachher", "=b"}),
      Trace("[n]/[b]/[FIXTURE60.INITS]/[Qz.PLUGIN(62).NAME]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "rehrov/1;3/rehhcan/0/Textwerkzeug;");
  EXPECT_EQ(run.err, "");
  // The old control at the re-initialisation, the new one at the end.
  EXPECT_EQ(harness_.ReadFile("ende.txt"), "Dispose\n");
  EXPECT_EQ(harness_.ReadFile("ende_neu.txt"), "Dispose\n");
}

}  // namespace
}  // namespace qz::test
