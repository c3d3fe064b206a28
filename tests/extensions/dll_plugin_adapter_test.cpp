// The DLL plug-in adapter on the test plug-in (tests/support/dll_plugin): the
// handshake, the neutral answers before it, the variable routes with their
// lengths, the caches, and the release that stops and unloads only the last
// holder of a library. The plug-in logs its export calls to a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "extensions/dll_calls/dll_library_table.h"
#include "extensions/dll_plugins/cmd_pbpi.h"
#include "extensions/dll_plugins/register_dll_plugins.h"
#include "extensions/plugins/plugin_manager.h"
#include "model/script/script_state.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "quazor_plugin.h"
#include "support/planted_code.h"
#include "support/temp_home.h"
#include "support/temp_tree.h"
#include "window_extensions/dll_plugins/plugin_desktop.h"

namespace qz {
namespace {

class DllPluginAdapterTest : public ::testing::Test {
 protected:
  DllPluginAdapterTest() {
    fixture_ = tree_.Path() + "/QzPIFixture.qzd";
    test::PlantCodeFile(QUAZOR_PLUGIN_FIXTURE, fixture_);
    CurrentScript().ShowErrors = false;
    RegisterDllPluginDesktop();
  }
  ~DllPluginAdapterTest() override { ResetDllLibraries(); }

  std::shared_ptr<clCmdPBPI> Adapter() {
    return std::make_shared<clCmdPBPI>(ToScriptPath(fixture_));
  }
  // The export calls logged since the last look, one a line.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    std::ifstream log(log_);
    std::string line;
    while (std::getline(log, line)) calls.push_back(line);
    std::filesystem::remove(log_);
    return calls;
  }
  static size_t Count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
  }

  test::TempTree tree_;
  std::string fixture_;
  std::string log_ = tree_.Path() + "/calls.log";
  test::EnvScope logSetting_{"QZPI_FIXTURE_LOG", log_};
  Runtime rt_;
  ScopedRuntime use_{rt_};
};

TEST_F(DllPluginAdapterTest, TheHandshakeAcceptsTheFixtureAndItAnswers) {
  const auto adapter = Adapter();
  EXPECT_EQ(adapter->VarCategory(), "PB-PI");
  PluginParas before;
  EXPECT_FALSE(adapter->ComParas(before));
  EXPECT_EQ(before.Keyword, "User-PI");
  EXPECT_EQ(before.Comment, "User-PlugIn");
  EXPECT_EQ(adapter->CmdNumber(), 0);
  EXPECT_EQ(adapter->Version(), 0.0F);
  EXPECT_TRUE(Calls().empty());

  ASSERT_TRUE(adapter->Init());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Initialize2", "CmdNumber", "ComParas", "RunInit"}));
  EXPECT_EQ(adapter->DLLName, ToScriptPath(fixture_));
  EXPECT_EQ(adapter->CmdNumber(), 77);
  EXPECT_EQ(adapter->Version(), 2.0F);
  PluginParas paras;
  EXPECT_FALSE(adapter->ComParas(paras));  // served from the cache
  EXPECT_EQ(paras.Keyword, "Testmodul");
  EXPECT_EQ(paras.Comment, "Ein Modul der Tests");
  std::string helpFile;
  int32_t helpId = 0;
  adapter->GetHelp(helpFile, helpId);
  EXPECT_EQ(helpFile, "testmodul.hlp");
  EXPECT_EQ(helpId, 7);
  EXPECT_EQ(adapter->VarCategory(), "Fixt");
  EXPECT_EQ(adapter->VarCategory(), "Fixt");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"VarCategory"}));
  // Init again repeats only the run initialisation.
  EXPECT_TRUE(adapter->Init());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"RunInit"}));
  std::shared_ptr<ScriptView> none;
  adapter->SetCurrentForm(none);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(DllPluginAdapterTest, VariablesGoToThePluginOfTheirCategoryWithTheirLengths) {
  const auto adapter = Adapter();
  ASSERT_TRUE(adapter->Init());
  EXPECT_EQ(adapter->VarCategory(), "Fixt");
  Calls();
  struct Case {
    const char* reference;
    const char* args;
    bool noUi;
    std::string value;
    const char* call;  // "" when the plug-in is not asked
  };
  const Case cases[] = {
      {"FIXT.WERT", "", false, "abc", "GetVar WERT 0"},
      {"fixt.Neg", "", true, "abc", "GetVar Neg -1"},
      {"Fixt.LEER", "", false, "", "GetVar LEER 0"},
      {"FIXT.ARGS", " a b ", false, " a b ", "GetVar ARGS 0"},
      {"FIXT.ZULANG", "", false, "zulang" + std::string(QZ_PLUGIN_VALUE_SIZE - 6, ' '),
       "GetVar ZULANG 0"},
      {"FIXTX.WERT", "", false, "", ""},
      {"FIX.WERT", "", false, "", ""},
      {"FIXT", "", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    EXPECT_EQ(adapter->DoSubst(c.reference, c.args, c.noUi), c.value);
    const std::vector<std::string> calls = Calls();
    EXPECT_EQ(calls, std::string(c.call).empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{c.call});
  }
  EXPECT_TRUE(adapter->SetSpecialVar("Fixt.Wert", "12"));
  EXPECT_FALSE(adapter->SetSpecialVar("Fixt.Anders", "1"));
  EXPECT_FALSE(adapter->SetSpecialVar("Andere.Wert", "1"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetVar Wert=12", "SetVar Anders=1"}));
}

TEST_F(DllPluginAdapterTest, DesignTimeNamesCarryTheCategory) {
  const auto adapter = Adapter();
  ASSERT_TRUE(adapter->Init());
  const std::vector<std::string> names = {"L:Fixt.Wert", "LS:Fixt.Args", "Fixt.Neg", ""};
  for (size_t i = 0; i < names.size(); ++i) {
    std::string description = "alt";
    EXPECT_EQ(adapter->ExtraVarName(static_cast<int32_t>(i), description), names[i]) << i;
  }
  std::string description;
  std::string para = "bleibt";
  EXPECT_EQ(adapter->ExtraEventName(0, description, para), "Fixt_Ereignis");
  EXPECT_EQ(description, "Ein Ereignis");
  EXPECT_EQ(para, "bleibt");
  EXPECT_EQ(adapter->GetRessource("quelle"), "quelle");
}

TEST_F(DllPluginAdapterTest, RefusedHandshakesLeaveTheAdapterUninitialised) {
  struct Case {
    const char* fixtureMode;
    const char* hostText;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"zero", "", {"Initialize2", "unload"}},
      {"wrong", "", {"Initialize2", "CmdNumber", "ComParas", "unload"}},
      {"", "AndererText", {"Initialize2", "CmdNumber", "ComParas", "unload"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixtureMode) + c.hostText);
    test::EnvScope mode("QZPI_FIXTURE_HANDSHAKE", c.fixtureMode);
    test::EnvScope text("QUAZOR_PLUGIN_HANDSHAKE", c.hostText);
    {
      const auto adapter = Adapter();
      EXPECT_FALSE(adapter->Init());
      EXPECT_EQ(adapter->CmdNumber(), 0);
      EXPECT_EQ(adapter->VarCategory(), "PB-PI");
      EXPECT_FALSE(adapter->DoStop());
    }
    EXPECT_EQ(Calls(), c.calls);
  }
}

TEST_F(DllPluginAdapterTest, FilesThatAreNoPluginsAreRefused) {
  const std::string text = tree_.Write("QzPIText.qzd", "kein ELF");
  struct Case {
    std::string file;
  };
  const std::vector<Case> cases = {{text}, {QUAZOR_DLL_FIXTURE}, {tree_.Path() + "/QzPIFehlt.qzd"}};
  clPluginManager manager;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    int16_t last = 56;
    EXPECT_FALSE(AddPBPI(manager, "", ToScriptPath(c.file), last));
    EXPECT_EQ(last, 56);
  }
  EXPECT_EQ(manager.PlugInCount(), 0);
}

TEST_F(DllPluginAdapterTest, ADroppedAdapterLeavesTheLibraryOfTheRegisteredOne) {
  auto manager = std::make_shared<clPluginManager>();
  int16_t last = 56;
  const std::string folder = ToScriptPath(tree_.Path() + "/");
  EXPECT_TRUE(AddPBPI(*manager, folder, "QzPIFixture.qzd", last));
  EXPECT_EQ(last, 77);
  EXPECT_EQ(manager->PIFilename(77), folder + "QzPIFixture.qzd");
  Calls();
  // The same file again: the number is taken, the newcomer dropped.
  EXPECT_FALSE(AddPBPI(*manager, folder, "QzPIFixture.qzd", last));
  std::vector<std::string> calls = Calls();
  EXPECT_EQ(Count(calls, "Stop"), 0U);
  EXPECT_EQ(Count(calls, "unload"), 0U);
  EXPECT_EQ(manager->PlugInCount(), 1);
  EXPECT_TRUE(manager->Execute(77, "77\t0\t[x] roh"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Execute [x] roh"}));
  manager->StopAll();
  manager->Reset();
  manager.reset();
  calls = Calls();
  // StopAll, the reset's StopAll and the release.
  EXPECT_EQ(Count(calls, "Stop"), 3U);
  EXPECT_EQ(Count(calls, "unload"), 1U);
}

}  // namespace
}  // namespace qz
