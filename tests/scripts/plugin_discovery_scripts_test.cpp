// The plug-ins beside the program are found when a script first reaches them,
// unless a DLL plug-in file makes the start find them at once (loading one runs
// its code). A script sees the same either way: each row runs in two copies of
// the program whose "plugins" folder holds the test control (number 60), one
// alone (found on first use) and one with the test DLL plug-in (number 77)
// beside the program (found at start), and compares what the script showed,
// its boxes, its exit code and its error output. The rows only look at what
// the DLL plug-in does not change.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/planted_code.h"
#include "support/program_with_plugins.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/temp_tree.h"

namespace qz::test {
namespace {

std::string Request(const std::string& name, const std::string& argument) {
  return Line("60", {" " + name, "A" + argument});
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// What a run showed, with the copy's own folder written as "<program>".
std::string Seen(const ScriptRun& run, const std::string& programFolder) {
  std::string seen = "exit " + std::to_string(run.exitCode) + "\n";
  for (const DialogEntry& box : run.dialogs) {
    seen += box.kind + "|" + box.title + "|" + box.text + "|" + box.buttons + "|" + box.answer + "\n";
  }
  seen += "err " + run.err;
  return Replaced(seen, programFolder, "<program>");
}

class PluginDiscoveryScripts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::vector<std::pair<std::string, std::string>> plugins = {
        {QUAZOR_CONTROL_FIXTURE, "fixture_control60.so"}};
    onFirstUse_ = ProgramWithPlugins(plugins);
    atStart_ = ProgramWithPlugins(plugins);
    PlantCodeFile(QUAZOR_PLUGIN_FIXTURE, atStart_->Path() + "/QzPIFixture.qzd");
  }
  static void TearDownTestSuite() {
    onFirstUse_.reset();
    atStart_.reset();
  }

  std::string RunIn(const TempTree& program, const std::vector<std::string>& lines) {
    ScriptHarness harness;
    std::vector<std::string> script = {"^Test", "V81"};
    script.insert(script.end(), lines.begin(), lines.end());
    harness.WriteScript("t.QZ4", script);
    return Seen(harness.Run({"t.QZ4"}, program.Path() + "/quazor"), program.Path());
  }

  static std::unique_ptr<TempTree> onFirstUse_;
  static std::unique_ptr<TempTree> atStart_;
};

std::unique_ptr<TempTree> PluginDiscoveryScripts::onFirstUse_;
std::unique_ptr<TempTree> PluginDiscoveryScripts::atStart_;

TEST_F(PluginDiscoveryScripts, AScriptSeesThePlugInsAsIfTheStartHadFoundThem) {
  struct Row {
    const char* what;
    std::vector<std::string> lines;
    bool ends = true;  // false: the run is stopped before its end box
  };
  const std::vector<Row> rows = {
      {"the control's category first", {Trace("[FIXTURE60.ECHO abc]"), Trace("[FIXTURE60.INITS]")}},
      {"the control's command first",
       {Request("Rechne", "6*7"), Trace("[Ergebnis]"), Trace("[FIXTURE60.INITS]")}},
      {"a write to the control first",
       {Assign("FIXTURE60.WERT", "behalten"), Trace("[FIXTURE60.GESPEICHERT]"),
        Trace("[FIXTURE60.INITS]")}},
      {"the plug-in category first",
       {Trace("[Qz.PLUGIN(60).NAME]"), Trace("[Qz.PLUGIN(1).NAME]"), Trace("[Qz.PLUGIN(2).NAME]"),
        Trace("[Qz.PLUGIN(Teststeuerung).NUMMER]"), Trace("[Qz.PLUGIN(60).DATEI]"),
        Trace("[Qz.PLUGIN(60).DESIGNBAR]"), Trace("[Qz.PLUGIN(59).NAME]")}},
      {"whether plug-ins are installed",
       {Trace("[PLUGININSTALLIERT 60]"), Trace("[PLUGININSTALLIERT 59]"),
        Trace("[PLUGININSTALLIERT 63]")}},
      // Its box's default answer stops the run.
      {"a command no plug-in has", {Line("63", {" eins"}), Trace("weiter")}, false},
      {"an unknown category, then the control",
       {Trace("[UNBEKANNT.WERT]"), Trace("[FIXTURE60.ECHO x]"), Trace("[FIXTURE60.INITS]")}},
      {"no plug-in at all", {Assign("a", "1"), Trace("[a]")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<std::string> lines = row.lines;
    lines.push_back(ShowTraceAndEnd());
    const std::string onFirstUse = RunIn(*onFirstUse_, lines);
    EXPECT_EQ(onFirstUse, RunIn(*atStart_, lines));
    EXPECT_EQ(onFirstUse.find("|Beenden|") != std::string::npos, row.ends) << onFirstUse;
  }
}

}  // namespace
}  // namespace qz::test
