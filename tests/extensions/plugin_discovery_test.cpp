// Discovery: the built-in agent under 59, the plug-in controls the registry names
// (never under 61) with their server files, and the DLL plug-in files of the
// program folder, the start folder's only when the setting allows it.
#include "extensions/plugins/plugin_discovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/run/run_preparation.h"
#include "core/support/shared_helpers.h"
#include "extensions/plugins/plugin_manager.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "services/extension_service.h"
#include "support/fake_plugins.h"
#include "support/temp_home.h"
#include "system/registry/registry_store.h"

namespace qz {
namespace {

constexpr int32_t kText = 1;

class PluginDiscoveryTest : public ::testing::Test {
 protected:
  void Register(int number, const std::string& progId, const std::string& classId = {}) {
    const std::string key = "QzPI" + std::to_string(number) + ".QzPICtrl";
    WriteRegValue(regroot::kClassesRoot, key, "", kText, progId);
    if (classId.empty()) return;
    WriteRegValue(regroot::kClassesRoot, key + "\\Clsid", "", kText, classId);
    WriteRegValue(regroot::kClassesRoot, "CLSID\\" + classId + "\\InProcServer32", "", kText,
                  "/usr/lib/quazor/qzpi" + std::to_string(number) + ".ocx");
  }

  test::TempHome home_;
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(PluginDiscoveryTest, ControlsComeFromTheRegistryInNumberOrder) {
  Register(70, "Zweites.Steuerelement");
  Register(60, "Erstes.Steuerelement", "{AB12}");
  Register(61, "Nie.Geladen");
  Register(95, "Zu.Hoch");
  std::vector<std::string> created;
  std::vector<int16_t> asked;
  Plugins().hosts.CreateControlPlugin = [&](int16_t number,
                                            const std::string& progId) -> ControlPluginMade {
    asked.push_back(number);
    if (progId.empty()) return {};
    created.push_back(std::to_string(number) + " " + progId);
    return {std::make_shared<test::FakePlugin>(number, progId),
            "/opt/plugins/libqzpi" + std::to_string(number) + ".so"};
  };
  const int16_t highest = CreatePluginManager();
  EXPECT_EQ(created,
            (std::vector<std::string>{"60 Erstes.Steuerelement", "70 Zweites.Steuerelement"}));
  // Every number from 57 to 90 is asked but the agent's and 61.
  EXPECT_EQ(asked.size(), 32u);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), int16_t{61}), 0);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), int16_t{59}), 0);
  const std::shared_ptr<clPluginManager> manager = PluginManager();
  EXPECT_EQ(manager->PIListe(), "MS-Agent\r\nErstes.Steuerelement\r\nZweites.Steuerelement");
  EXPECT_EQ(highest, 70);
  EXPECT_EQ(Preparation().gPluginCmdMax, 70);
  EXPECT_EQ(manager->PIFilename(60), "/usr/lib/quazor/qzpi60.ocx");
  // Without a server file in the registry, the library that made the control.
  EXPECT_EQ(manager->PIFilename(70), "/opt/plugins/libqzpi70.so");
  EXPECT_EQ(manager->CmdType(60), 1);
  EXPECT_EQ(manager->CmdType(70), 1);
  EXPECT_EQ(manager->CmdType(59), 1);
}

TEST_F(PluginDiscoveryTest, WithoutAControlHostOnlyTheAgentIsRegistered) {
  Register(60, "Erstes.Steuerelement");
  EXPECT_EQ(CreatePluginManager(), 59);
  EXPECT_EQ(PluginManager()->PlugInCount(), 1);
  EXPECT_TRUE(PluginManager()->GetPlugin(59));
}

TEST_F(PluginDiscoveryTest, DllPluginsComeFromTheProgramFolderAndTheStartFolderWhenAllowed) {
  const test::TempTree program;
  const test::TempTree start;
  program.Write("QzPIz.qzd", "x");
  program.Write("QzPIa.qzd", "x");
  program.Write("QzPIbeide.qzd", "x");
  program.Write(".QzPIversteckt.qzd", "x");
  program.Write("anderes.qzd", "x");
  start.Write("QzPIb.qzd", "x");
  start.Write("QzPIbeide.qzd", "x");
  const std::string programFolder = ToScriptPath(program.Path() + "/");
  const std::string startFolder = ToScriptPath(start.Path() + "/");
  Preparation().gAppPath = programFolder;
  const std::string before = CurrentFolder();
  ASSERT_TRUE(SetCurrentFolder(start.Path()));
  std::vector<std::string> offered;
  Extensions().PluginAddPBPI = [&offered](const std::string& folder, const std::string& name,
                                          int16_t&) {
    offered.push_back(folder + name);
    return false;
  };
  struct Case {
    std::string setting;
    std::vector<DllPluginFile> files;
  };
  const std::vector<Case> cases = {
      {"", {{programFolder, "QzPIa.qzd"}, {programFolder, "QzPIbeide.qzd"},
            {programFolder, "QzPIz.qzd"}}},
      {"0", {{programFolder, "QzPIa.qzd"}, {programFolder, "QzPIbeide.qzd"},
             {programFolder, "QzPIz.qzd"}}},
      // A name in both folders is tried once, where it lies first.
      {"1", {{startFolder, "QzPIb.qzd"}, {startFolder, "QzPIbeide.qzd"},
             {programFolder, "QzPIa.qzd"}, {programFolder, "QzPIz.qzd"}}},
  };
  for (const Case& c : cases) {
    test::EnvScope setting("QUAZOR_START_FOLDER_PLUGINS", c.setting);
    EXPECT_EQ(DllPluginFiles(), c.files) << c.setting;
    offered.clear();
    CreatePluginManager();
    std::vector<std::string> expected;
    for (const DllPluginFile& file : c.files) expected.push_back(file.folder + file.name);
    EXPECT_EQ(offered, expected) << c.setting;
  }
  SetCurrentFolder(before);
}

}  // namespace
}  // namespace qz
