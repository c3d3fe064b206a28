// Plug-in controls in the process: the test control of number 60 found in its
// plug-in folder, hosted on the service window, driven through the manager, and
// the plug-in folders and factories that give no control.
#include "window_extensions/control_plugins/control_plugin_host.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/run/run_preparation.h"
#include "core/views/view_registry.h"
#include "extensions/plugins/plugin_manager.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "pictures/scratch_box.h"
#include "platform/files/paths.h"
#include "quazor_objects.h"
#include "services/extension_service.h"
#include "support/fake_plugins.h"
#include "support/planted_code.h"
#include "support/temp_home.h"
#include "support/view_fixture.h"
#include "window_extensions/automation/object_classes.h"
#include "window_extensions/control_plugins/control_plugin_adapter.h"
#include "window_extensions/control_plugins/host_requests.h"
#include "windows/hosting/hosted_controls.h"
#include "windows/service/service_window.h"

namespace qz {
namespace {

const std::string kControlFixture = QUAZOR_CONTROL_FIXTURE;

std::string FixtureFolder() {
  return std::filesystem::path(kControlFixture).parent_path().string();
}

// A factory of the run time itself that offers controls but makes none.
class EmptyFactory : public QzObjectFactory {
 public:
  QStringList progIds() const override { return {"QzPI61.QzPICtrl", "QzPI62.QzPICtrl"}; }
  QObject* create(const QString& progId, QWidget*) override {
    asked.push_back(progId.toStdString());
    return nullptr;
  }
  std::vector<std::string> asked;
};

class ControlPluginHost : public test::ViewFixture {
 protected:
  ControlPluginHost() {
    Hosting().CreateObject = CreateObjectByProgId;
    RegisterControlPlugins();
  }
  ~ControlPluginHost() override { UnloadServiceWindow(); }

  static std::shared_ptr<clPluginManager> LoadFixture() {
    EXPECT_EQ(LoadObjectPlugins(QString::fromStdString(FixtureFolder())), 1);
    CreatePluginManager();
    return PluginManager();
  }

  test::TempHome home_;
};

TEST_F(ControlPluginHost, TheFixtureServesNumberSixty) {
  const std::shared_ptr<clPluginManager> manager = LoadFixture();
  ASSERT_TRUE(manager->GetPlugin(60));
  EXPECT_EQ(manager->PIListe(), "MS-Agent\r\nTeststeuerung");
  EXPECT_EQ(manager->PIFilename(60),
            QFileInfo(QString::fromStdString(kControlFixture)).absoluteFilePath().toStdString());
  EXPECT_EQ(manager->CmdType(60), 1);
  const PluginInfo info = manager->GetPlugInInfoCmd(60);
  EXPECT_EQ(info.Description, "Fixture der Steuerelement-Plug-ins");
  EXPECT_NE(ServiceWindow().objExtW.GetCtl("PI60"), nullptr);

  EXPECT_TRUE(manager->GetDesignerImage(60));
  EXPECT_EQ(Scratch().TempPic.picture.Size(), QSize(16, 12));
  EXPECT_FALSE(manager->GetDesignerImage(62));

  std::string helpFile;
  int32_t helpId = 0;
  manager->GetPlugin(60)->GetHelp(helpFile, helpId);
  EXPECT_EQ(helpFile, "fixture.hlp");
  EXPECT_EQ(helpId, 60);
}

TEST_F(ControlPluginHost, CommandsAndVariablesReachThePlugInObject) {
  const std::shared_ptr<clPluginManager> manager = LoadFixture();
  manager->InitAll();
  EXPECT_TRUE(manager->Execute(60, "60\t0\t\t Rechne\tA6*7"));
  EXPECT_EQ(CurrentScript().Variables->GetVar("Ergebnis"), "6*7|42");
  EXPECT_EQ(manager->DoSubst("FIXTURE60.ECHO", "abc", true), "FIXTURE60.ECHO(abc)?");
  EXPECT_EQ(manager->DoSubst("FIXTURE60.INITS", "", false), "1");
  EXPECT_TRUE(manager->SetSpecialVar("FIXTURE60.X", "gemerkt"));
  EXPECT_EQ(manager->DoSubst("FIXTURE60.GESPEICHERT", "", false), "gemerkt");
  EXPECT_FALSE(manager->SetSpecialVar("FALSCH.X", "x"));
}

TEST_F(ControlPluginHost, AnAnswerThatIsNoScriptWindowLeavesTheWindow) {
  const std::shared_ptr<clPluginManager> manager = LoadFixture();
  const std::shared_ptr<F_View> first = NewView("Erstes", false);
  NewView("Zweites", false);
  Views().gCurrentView = first;
  std::shared_ptr<ScriptView> form = first;
  manager->GetPlugin(60)->SetCurrentForm(form);
  EXPECT_EQ(form, first);
  // From now on the plug-in answers with itself.
  EXPECT_TRUE(manager->Execute(60, "60\t0\t\t FremdesFenster"));
  manager->SetCurrForm();
  EXPECT_EQ(Views().gCurrentView, first);
  std::shared_ptr<ScriptView> none;
  manager->GetPlugin(60)->SetCurrentForm(none);
  EXPECT_EQ(none, nullptr);
}

TEST_F(ControlPluginHost, SetToContainerPutsAPlugInWidgetOnTheCurrentWindow) {
  const std::shared_ptr<F_View> target = NewView("Ziel", false);
  Views().gCurrentView = target;
  QWidget pluginSide;
  auto* widget = new QWidget(&pluginSide);
  const auto windowId = static_cast<qint64>(widget->winId());
  struct Case {
    QString container;
    QWidget* parent;
  };
  // "" leaves the widget, a name without "." means the current window, an
  // element that does not exist leaves it too.
  for (const Case& c : std::vector<Case>{
           {"", &pluginSide}, {"Fenster.Fehlt", &pluginSide}, {"Ziel", target->Form().Widget()}}) {
    QVariantList params{windowId, c.container};
    PluginHostRequest("SetToContainer", params);
    EXPECT_EQ(widget->parentWidget(), c.parent) << c.container.toStdString();
  }
}

TEST_F(ControlPluginHost, AControlWinsItsNumberOverADllPlugIn) {
  const test::TempTree program;
  program.Write("QzPIdoppelt.qzd", "x");
  Preparation().gAppPath = ToScriptPath(program.Path() + "/");
  std::weak_ptr<IQzPlugin1> dropped;
  Extensions().PluginAddPBPI = [&dropped](const std::string&, const std::string&,
                                          int16_t& lastCmd) {
    auto dll = std::make_shared<test::FakePlugin>(60, "DLL-PlugIn");
    dropped = dll;
    return PluginManager()->RegisterPlugin(dll, lastCmd);
  };
  const std::shared_ptr<clPluginManager> manager = LoadFixture();
  EXPECT_EQ(manager->PIListe(), "MS-Agent\r\nTeststeuerung");
  EXPECT_TRUE(dropped.expired());
}

TEST_F(ControlPluginHost, FactoriesThatMakeNothingGiveNoPlugIn) {
  EmptyFactory factory;
  RegisterObjectFactory(factory);
  CreatePluginManager();
  // 61 is never asked; 62 is asked once and gives nothing.
  EXPECT_EQ(factory.asked, std::vector<std::string>{"QzPI62.QzPICtrl"});
  EXPECT_EQ(PluginManager()->PlugInCount(), 1);
  EXPECT_EQ(CreateControlPlugin(70, "").plugin, nullptr);
}

TEST_F(ControlPluginHost, LibrariesThatAreNoPlugInsAreSkippedAndTheFirstProgIdWins) {
  const test::TempTree folder;
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
  folder.Write("libkaputt.so", "kein Programm");
  test::PlantCodeFile(kControlFixture, folder.Path() + "/a_steuerung.so");
  test::PlantCodeFile(kControlFixture, folder.Path() + "/b_steuerung.so");
  ::testing::internal::CaptureStderr();
  const int added = LoadObjectPlugins(QString::fromStdString(folder.Path()));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(added, 2);
  EXPECT_NE(err.find("libkaputt.so is no object plug-in"), std::string::npos) << err;
  const ObjectClass* found = FindObjectClass("qzpi60.qzpictrl");
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->library.endsWith("/a_steuerung.so"));
}

}  // namespace
}  // namespace qz
