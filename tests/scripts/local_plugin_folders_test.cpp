// Plug-ins a user adds in $XDG_DATA_HOME/quazor/ (DLL plug-ins and extension
// scripts there, object plug-ins in its "plugins"): they serve a script as if
// they lay beside the program; a name beside the program wins; a folder that
// does not exist is passed over silently, one open to others with one line on
// stderr, and nothing of it is loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/planted_code.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

class LocalPluginFolders : public ::testing::Test {
 protected:
  LocalPluginFolders() {
    fs::create_directory(programFolder_);
    fs::copy_file(QUAZOR_BINARY, programFolder_ + "quazor");
    fs::create_directories(userFolder_ + "plugins");
    harness_.SetEnvironment("XDG_DATA_HOME", harness_.Folder() + "daten");
  }
  void PlantUserPlugins() {
    PlantCodeFile(QUAZOR_PLUGIN_EXAMPLE, userFolder_ + "QzPIBeispiel.qzd");
    PlantCodeFile(std::string(QUAZOR_PLUGIN_DIR) + "/quazor_example_objects.so",
                  userFolder_ + "plugins/quazor_example_objects.so");
    PlantCodeFile(std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/extension/Qzt_Gruss.qz4",
                  userFolder_ + "Qzt_Gruss.qz4");
  }
  ScriptRun RunMain(const std::vector<std::string>& traces) {
    std::vector<std::string> lines = {"^Test", "V81"};
    lines.insert(lines.end(), traces.begin(), traces.end());
    lines.push_back(ShowTraceAndEnd());
    return harness_.Run({harness_.WriteScript("haupt.QZ4", lines)}, programFolder_ + "quazor");
  }

  ScriptHarness harness_;
  std::string programFolder_ = harness_.Folder() + "programm/";
  std::string userFolder_ = harness_.Folder() + "daten/quazor/";
};

TEST_F(LocalPluginFolders, TheUsersFolderServesEveryKindOfPlugin) {
  PlantUserPlugins();
  const ScriptRun run =
      RunMain({Fields({"80", "0", "hallo"}), Trace("[beispiel]"),
               Assign("OLEOBJEKT(R)", "QuazorBeispiel.Rechner.1"),
               Trace("[Qz.OLEOBJEKT(R).Summe 2;3]"), Trace("[Qz.QZTENSION.LISTE]")});
  EXPECT_EQ(ShownTrace(run), "HALLO;5;Gruss;") << run.err;
  EXPECT_EQ(run.err, "");
}

TEST_F(LocalPluginFolders, ANameBesideTheProgramWins) {
  PlantUserPlugins();
  PlantCodeFile(QUAZOR_PLUGIN_FIXTURE, programFolder_ + "QzPIBeispiel.qzd");
  const ScriptRun run = RunMain({Trace("[Qz.PLUGIN(77).DATEI]"), Trace("[Qz.PLUGIN.ANZAHL]")});
  const std::string shown = ShownTrace(run);
  EXPECT_NE(shown.find("programm/QzPIBeispiel.qzd;2;"), std::string::npos) << shown << run.err;
}

TEST_F(LocalPluginFolders, AMissingFolderIsPassedOverAndAnOpenOneRefused) {
  PlantUserPlugins();
  fs::permissions(userFolder_, fs::perms::all);
  const ScriptRun open = RunMain({Trace("[Qz.QZTENSION.ANZAHL]"), Trace("[Qz.PLUGIN.ANZAHL]")});
  EXPECT_EQ(ShownTrace(open), "0;1;");
  EXPECT_EQ(open.err, "quazor: plug-in folder " + userFolder_ +
                          " passed over: others than its owner may change it\n");

  harness_.SetEnvironment("XDG_DATA_HOME", harness_.Folder() + "fehlt");
  const ScriptRun missing = RunMain({Trace("[Qz.QZTENSION.ANZAHL]")});
  EXPECT_EQ(ShownTrace(missing), "0;");
  EXPECT_EQ(missing.err, "");
}

}  // namespace
}  // namespace qz::test
