// The plug-in manager over fake plug-ins: registration and duplicates, lookups by
// position, number and keyword, routing of variables by the category's first
// letter, command kinds, window passing, guarded calls and the unknown-command box.
#include "extensions/plugins/plugin_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/run/run_preparation.h"
#include "core/views/view_registry.h"
#include "extensions/plugins/register_plugins.h"
#include "model/script/run_state.h"
#include "platform/runtime.h"
#include "services/extension_service.h"
#include "support/dialog_automation.h"
#include "support/fake_plugins.h"
#include "support/fake_view.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

using test::FakePlugin;

class PluginManagerTest : public ::testing::Test {
 protected:
  PluginManagerTest() { Preparation().gPluginCmdMax = 0; }

  std::shared_ptr<FakePlugin> Add(int16_t number, const std::string& keyword,
                                  const std::string& category = {}) {
    auto plugin = std::make_shared<FakePlugin>(number, keyword, category);
    plugin->calls = &calls_;
    manager_.RegisterPlugin(plugin, lastCmd_);
    return plugin;
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  clPluginManager manager_;
  int16_t lastCmd_ = 56;
  std::vector<std::string> calls_;
};

TEST_F(PluginManagerTest, RegistrationKeepsOrderAndTheFirstOfANumber) {
  Add(70, "Beta");
  Add(60, "Alpha");
  Add(70, "Zweite Beta");
  Add(0, "Ohne Nummer");
  EXPECT_EQ(manager_.PlugInCount(), 2);
  EXPECT_EQ(manager_.PIListe(), "Beta\r\nAlpha");
  EXPECT_EQ(lastCmd_, 70);
  EXPECT_EQ(Preparation().gPluginCmdMax, 70);
  EXPECT_EQ(manager_.GetPlugInInfoCmd(70).Name, "Beta");
  EXPECT_EQ(manager_.GetPlugInInfo(2).Number, 60);
  EXPECT_EQ(manager_.GetPlugInInfoCmd(99).Name, "");
  EXPECT_THROW(manager_.GetPlugInInfo(3), ScriptFault);
  manager_.Locked = true;
  Add(80, "Gesperrt");
  EXPECT_EQ(manager_.PlugInCount(), 2);
}

TEST_F(PluginManagerTest, LookupByPositionNumberAndKeyword) {
  Add(60, "Alpha");
  Add(70, "Beta");
  Add(80, "alpha");
  struct Case {
    std::string text;
    std::string keyword;  // "" : none found
  };
  const std::vector<Case> cases = {
      {"1", "Alpha"},  {"2", "Beta"},   {"3", "alpha"},     {"1+1", "Beta"},
      {"60", "Alpha"}, {"80", "alpha"}, {"ALPHA", "Alpha"}, {"beta", "Beta"},
      {"", ""},        {"0", ""},       {"4", ""},          {"51", ""},
      {"999", ""},     {"abc", ""},     {"-1", ""},         {"1abc", "Alpha"},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<IQzPlugin1> found = manager_.GetPluginEx(c.text);
    PluginParas paras;
    if (found) found->ComParas(paras);
    EXPECT_EQ(paras.Keyword, c.keyword) << "'" << c.text << "'";
  }
}

TEST_F(PluginManagerTest, VariablesGoByTheFirstLetterOfTheCategory) {
  const auto xa = Add(60, "XA", "Xanten");
  const auto xb = Add(61, "XB", "xbox");
  const auto y = Add(62, "Y", "Ypsilon");
  xb->answer = "von xb";
  y->answer = "von y";
  struct Case {
    std::string reference;
    std::string value;
    std::vector<std::string> asked;
  };
  const std::vector<Case> cases = {
      {"XBOX.WERT", "von xb", {"XA", "XB"}},
      {"xyz(1).wert", "von xb", {"XA", "XB"}},
      {"YPSILON.A", "von y", {"Y"}},
      {"ZETA.A", "", {}},
      {"OHNEPUNKT", "", {}},
  };
  for (const Case& c : cases) {
    calls_.clear();
    EXPECT_EQ(manager_.DoSubst(c.reference, "arg", false), c.value) << c.reference;
    std::vector<std::string> asked;
    for (const std::string& call : calls_) {
      if (call.find(": DoSubst") != std::string::npos)
        asked.push_back(call.substr(0, call.find(':')));
    }
    EXPECT_EQ(asked, c.asked) << c.reference;
  }
  xa->takesWrites = true;
  xb->takesWrites = true;
  calls_.clear();
  EXPECT_TRUE(manager_.SetSpecialVar("XBOX.WERT", "5"));
  EXPECT_EQ(calls_.back(), "XA: SetSpecialVar XBOX.WERT=5");
  EXPECT_FALSE(manager_.SetSpecialVar("ZETA.WERT", "5"));
  EXPECT_FALSE(manager_.SetSpecialVar("ZETA", "5"));
}

TEST_F(PluginManagerTest, AFailingPluginIsSkipped) {
  const auto broken = Add(60, "Kaputt", "Xaver");
  const auto good = Add(70, "Gut", "Xylophon");
  broken->throws = true;
  good->answer = "gut";
  EXPECT_EQ(manager_.DoSubst("X.A", "", false), "gut");
  calls_.clear();
  manager_.InitAll();
  EXPECT_EQ(calls_, (std::vector<std::string>{"Kaputt: Init", "Gut: Init"}));
  EXPECT_FALSE(manager_.Execute(60, "60\t0\t"));
  EXPECT_TRUE(manager_.Execute(70, "70\t0\t"));
  EXPECT_FALSE(PluginCallActive());
}

TEST_F(PluginManagerTest, CommandKinds) {
  Add(60, "Control");
  Add(70, "Dll");
  Add(75, "Unbekannt");
  manager_.RecordFile(60, "/usr/lib/quazor/qzpi60.ocx");
  manager_.RecordFile(70, "/opt/quazor/QzPIx.qzd");
  const std::vector<std::pair<int32_t, int16_t>> cases = {{-3, 0}, {40, 0}, {56, 0}, {60, 1},
                                                          {70, 2}, {75, 1}, {76, 1}, {80, -1}};
  Preparation().gPluginCmdMax = 79;
  for (const auto& [number, kind] : cases) EXPECT_EQ(manager_.CmdType(number), kind) << number;
}

TEST_F(PluginManagerTest, WindowsHandedBackBecomeCurrentOnlyWhenLoaded) {
  const auto first = testing::LoadFakeView("Erstes");
  const auto second = testing::LoadFakeView("Zweites");
  const auto foreign = std::make_shared<testing::FakeView>("Fremd", 99);
  struct Case {
    std::shared_ptr<ScriptView> handBack;
    std::shared_ptr<ScriptView> current;
  };
  const std::vector<Case> cases = {{nullptr, first}, {foreign, first}, {second, second}};
  const auto plugin = Add(60, "Fenster");
  plugin->handsBack = true;
  for (const Case& c : cases) {
    Views().gCurrentView = first;
    plugin->handBack = c.handBack;
    manager_.Execute(60, "60\t0\t");
    EXPECT_EQ(Views().gCurrentView, c.current);
  }
  calls_.clear();
  manager_.StopAll();
  EXPECT_EQ(calls_, (std::vector<std::string>{"Fenster: SetCurrentForm -", "Fenster: DoStop"}));
}

TEST_F(PluginManagerTest, AResetFromInsideAPluginCallLeavesTheLoopSound) {
  const auto first = Add(60, "Erster", "Xa");
  const auto second = Add(70, "Zweiter", "Xb");
  bool activeInside = false;
  first->during = [&] {
    activeInside = PluginCallActive();
    manager_.Reset();
  };
  second->answer = "zweiter";
  EXPECT_EQ(manager_.DoSubst("X.A", "", false), "zweiter");
  EXPECT_TRUE(activeInside);
  EXPECT_FALSE(PluginCallActive());
  EXPECT_EQ(manager_.PlugInCount(), 0);
}

TEST_F(PluginManagerTest, AnUnknownCommandAsksWhetherToGoOn) {
  test::TempTree tree;
  test::AutomatedDialogs dialogs(tree.Path());
  qz::Run().gCurLine = 7;
  const std::vector<std::pair<std::string, bool>> cases = {{"OK", false}, {"Abbrechen", true}};
  for (const auto& [answer, stops] : cases) {
    dialogs.Answer(answer + "\n");
    qz::Run().gStop = false;
    EXPECT_FALSE(manager_.Execute(70, "70\t0\t"));
    EXPECT_EQ(qz::Run().gStop, stops) << answer;
    const std::vector<test::DialogEntry> boxes = dialogs.Entries();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Ung\xC3\xBCltige Anweisung");
    EXPECT_EQ(boxes[0].text,
              "Die Anweisung '70' in Zeile 7 ist unbekannt!\r\n"
              "Vermutlich handelt es sich dabei um ein nicht installiertes PlugIn.\r\n"
              "Bitte wenden Sie sich an den Programmhersteller.");
    EXPECT_EQ(boxes[0].buttons, "OK|Abbrechen");
  }
}

TEST(PluginServices, TheRunTimeReachesTheManagerThroughItsSeams) {
  Runtime runtime;
  ScopedRuntime use(runtime);
  RegisterPlugins({});
  EXPECT_FALSE(Extensions().PluginExists(59));  // no manager yet
  auto manager = std::make_shared<clPluginManager>();
  Plugins().gPluginManager = manager;
  std::vector<std::string> calls;
  auto plugin = std::make_shared<FakePlugin>(60, "Seam", "Zeta");
  plugin->calls = &calls;
  plugin->answer = "z";
  int16_t last = 56;
  ASSERT_TRUE(manager->RegisterPlugin(plugin, last));
  Views().gCurrentView = testing::LoadFakeView("Haupt");
  Views().SetCurrForm(Views().gCurrentView.get());
  Extensions().PluginExecute(60, "60\t0\t");
  EXPECT_EQ(Extensions().PluginDoSubst("ZETA.A", "", false), "z");
  EXPECT_FALSE(Extensions().PluginSetSpecialVar("ZETA.A", "1"));
  EXPECT_TRUE(Extensions().PluginExists(60));
  EXPECT_FALSE(Extensions().PluginExists(61));
  Extensions().PluginsReset();
  EXPECT_EQ(calls,
            (std::vector<std::string>{
                "Seam: SetCurrentForm Haupt", "Seam: SetCurrentForm Haupt", "Seam: Execute 60\t0\t",
                "Seam: SetCurrentForm Haupt", "Seam: DoSubst ZETA.A ", "Seam: SetCurrentForm Haupt",
                "Seam: SetSpecialVar ZETA.A=1", "Seam: SetCurrentForm -", "Seam: DoStop"}));
  EXPECT_EQ(PluginManager(), nullptr);
}

TEST(PluginCategoryPrefix, IsTheUpperCasedTextBeforeTheFirstDot) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"msagent.x", "MSAGENT"},
                                                                  {"MSAgent(Merlin).X", "MSAGENT"},
                                                                  {"a.b.c", "A"},
                                                                  {"ohne", ""},
                                                                  {".x", ""},
                                                                  {"\xE4rger.x", "\xC4RGER"}};
  for (const auto& [reference, prefix] : cases) {
    EXPECT_EQ(GetVarCategoryPrefix(reference), prefix) << reference;
  }
}

}  // namespace
}  // namespace qz
