// The service window: the rows of its message hub (the deferred label each
// message produces, the values it records, the power refusal), the folder
// change that runs its labels at once, the clipboard watch fed by Qt's
// clipboard, the scratch pictures, the animation tick's interval, and nothing
// at all while no run is active.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <string>
#include <vector>

#include "core/calls/label_timer.h"
#include "core/state/last_message.h"
#include "core/state/sys_state.h"
#include "display/pictures/shared_picture_image.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/system_colors.h"
#include "services/system_service.h"
#include "services/window_service.h"
#include "support/event_pump.h"
#include "support/view_fixture.h"
#include "system/folders/folder_watch.h"
#include "sysvars/writer/sysvar_writer.h"
#include "windows/service/service_window.h"

namespace qz::test {
namespace {

constexpr uint32_t kTrayMessage = 0xC123;
constexpr uint32_t kQzMessage = 0xC124;

class ServiceWindowHub : public ViewFixture {
 protected:
  ServiceWindowHub() {
    StartRun();
    F_WSSonst& window = ServiceWindow();
    window.gTrayMessageId = kTrayMessage;
    window.gQzMessageId = kQzMessage;
  }
  // The label the message deferred ("" none), after the hub took it.
  static std::string Deferred(uint32_t uMsg, int64_t wParam, int64_t lParam) {
    if (LabelTimer().timer) LabelTimer().timer->stop();
    bool processed = false;
    int64_t result = 0;
    ServiceWindow().Form_Message(uMsg, wParam, lParam, processed, result);
    return DeferredLabelPending() ? LabelTimer().tag : std::string();
  }
};

TEST_F(ServiceWindowHub, EachRowDefersItsLabel) {
  const std::vector<std::string> labels = {
      "Taskleiste_MaustasteLinks_DoppelKlick",
      "Taskleiste(3)_MaustasteLinks_DoppelKlick",
      "Taskleiste_BalloonKlick",
      "PowerMeldung",
      "ExterneMeldungEmpfangen",
      "Multimedia_Fertig",
      "Multimedia_Fehler",
      "System_Hotkey(Hilfe)",
      "Message_Empfang_1234",
  };
  for (const std::string& label : labels) AddRoutine(label);
  ServiceWindow().iAtoms.emplace();
  clHotkey help;
  help.ID = "Hilfe";
  help.Key = 112;
  ServiceWindow().iAtoms->emplace(HotkeyKey(49153), std::move(help));

  const struct {
    uint32_t uMsg;
    int64_t wParam;
    int64_t lParam;
    std::string label;
  } rows[] = {
      {kTrayMessage, 0, 515, "Taskleiste_MaustasteLinks_DoppelKlick"},
      {kTrayMessage, 3, 515, "Taskleiste(3)_MaustasteLinks_DoppelKlick"},
      {kTrayMessage, 0, 1029, "Taskleiste_BalloonKlick"},
      {kTrayMessage, 0, 512, ""},  // a mouse move over the icon
      {536, 4, 0, "PowerMeldung"},
      {kQzMessage, OwnInstanceId() + 1, 42, "ExterneMeldungEmpfangen"},
      {kQzMessage, OwnInstanceId(), 7, ""},  // its own broadcast
      {953, 1, 0, "Multimedia_Fertig"},
      {953, 8, 0, "Multimedia_Fehler"},
      {953, 3, 0, ""},
      {786, 49153, 0, "System_Hotkey(Hilfe)"},
      {786, 49154, 0, ""},  // an atom without entry
      {776, 0, 0, ""},      // no clipboard watch
      {781, 0, 0, ""},
      {1234, 5, 6, "Message_Empfang_1234"},
      {1235, 5, 6, ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Deferred(row.uMsg, row.wParam, row.lParam), row.label) << row.uMsg;
  }
  EXPECT_EQ(CurrentScript().Variables->GetVar("ExterneMeldung"), "42");
  EXPECT_EQ(ServiceWindow().gLastPowerMsg, 4);
  EXPECT_EQ(LastMessage().Number, 1234u);
  EXPECT_EQ(LastMessage().WParam, 5);
  EXPECT_EQ(LastMessage().LParam, 6);

  // Two messages within the interval: only the second label runs, once.
  Deferred(536, 4, 0);
  bool processed = false;
  int64_t result = 0;
  ServiceWindow().Form_Message(1234, 5, 6, processed, result);
  PumpUntil([] { return !DeferredLabelPending(); });
  Pump();
  EXPECT_EQ(ran_, std::vector<std::string>{"Message_Empfang_1234"});
}

TEST_F(ServiceWindowHub, KeinStandbyRefusesThePowerQueriesOfItsBits) {
  AddRoutine("PowerMeldung");
  const struct {
    int16_t noStandby;
    int64_t event;
    bool refused;
  } cases[] = {{0, 0, false}, {1, 0, true}, {1, 1, false},
               {2, 1, true},  {3, 0, true}, {3, 4, false}};
  for (const auto& c : cases) {
    SysState().NoStandby = c.noStandby;
    bool processed = false;
    int64_t result = 0;
    ServiceWindow().Form_Message(536, c.event, 0, processed, result);
    EXPECT_EQ(processed, c.refused) << c.noStandby << " " << c.event;
    EXPECT_EQ(result, c.refused ? kBroadcastQueryDeny : 0);
    EXPECT_EQ(LabelTimer().tag, "PowerMeldung");
  }
}

TEST_F(ServiceWindowHub, NothingHappensWhileNoRunIsActive) {
  AddRoutine("ExterneMeldungEmpfangen");
  AddRoutine("Message_Empfang_1234");
  AddRoutine("Ge\xE4ndert");
  SysState().DirWatchList = "\r\n/ordner=Ge\xE4ndert\r\n";
  qz::Run().gRunning = false;
  EXPECT_EQ(Deferred(kQzMessage, OwnInstanceId() + 1, 42), "");
  EXPECT_EQ(Deferred(1234, 1, 2), "");
  DirWatch().Deliver(2, "/ordner/neu.txt", "");
  Pump();
  EXPECT_EQ(CurrentScript().Variables->GetVar("ExterneMeldung"), "");
  EXPECT_EQ(LastMessage().Number, 0u);
  EXPECT_EQ(SysState().LastDirPath, "");
  EXPECT_TRUE(ran_.empty());
}

TEST_F(ServiceWindowHub, FolderChangesComeThroughTheHubAndRunTheirLabelsAtOnce) {
  AddRoutine("Ge\xE4ndert");
  SysState().DirWatchList = "\r\n/ordner=Ge\xE4ndert\r\n";
  DirWatch().Deliver(2, "/ordner/neu.txt", "");
  EXPECT_TRUE(ran_.empty());  // posted: it arrives from the event loop
  Pump();
  EXPECT_EQ(ran_, std::vector<std::string>{"Ge\xE4ndert"});
  EXPECT_EQ(SysState().LastDirPath, "/ordner/neu.txt");
  EXPECT_EQ(SysState().LastDirEvent, 2);
  EXPECT_FALSE(DeferredLabelPending());
}

TEST_F(ServiceWindowHub, AClipboardChangeDefersSystemClipboardWhileWatched) {
  AddRoutine("System_Clipboard");
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText("vorher");
  Pump();
  EXPECT_FALSE(DeferredLabelPending());
  System().InstallClipboardViewer();
  clipboard->setText("nachher");
  ASSERT_TRUE(PumpUntil([this] { return !ran_.empty(); }));
  EXPECT_EQ(ran_, std::vector<std::string>{"System_Clipboard"});
  System().RemoveClipboardViewer();
  EXPECT_EQ(ServiceWindow().gNextClipViewer, 0);
  clipboard->setText("danach");
  Pump();
  EXPECT_FALSE(DeferredLabelPending());
}

TEST_F(ServiceWindowHub, ScratchPicturesAndTheAnimationInterval) {
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  Windows().SetServicePicture(FromQImage(picture));
  EXPECT_EQ(ServiceWindow().TempPic.picture.Kind(), PictureKind::kBitmap);
  EXPECT_EQ(ServiceWindow().TempPic.picture.Shown(), picture);
  EXPECT_EQ(ToQImage(Windows().ServicePicture()), picture);
  EXPECT_EQ(ServiceWindow().TempPic.backColor, GetSysColor(5));
  Windows().ClearServicePicture();
  EXPECT_TRUE(ServiceWindow().TempPic.picture.Empty());

  F_WSSonst& window = ServiceWindow();
  EXPECT_EQ(window.Timer4.interval(), 20);
  EXPECT_FALSE(window.Timer4.isActive());
  for (const auto& [value, interval] : std::vector<std::pair<std::string, int>>{
           {"10", 10}, {"200", 200}, {"9", 200}, {"201", 200}, {"abc", 200}, {"55", 55}}) {
    std::string assigned = value;
    std::string name = "ANIMATIONSINTERVALL";
    std::string original = value;
    EXPECT_TRUE(SetSysVar(name, assigned, name, original));
    EXPECT_EQ(window.Timer4.interval(), interval) << value;
  }

  // A tick while the last one still runs (its labels let the event loop run)
  // does nothing.
  int ticks = 0;
  int nested = 0;
  window.AnimationTick = [&] {
    ++ticks;
    if (ticks == 1) PumpUntil([&nested] { return ++nested > 5; }, std::chrono::milliseconds(100));
  };
  window.Timer4.setInterval(10);
  window.Timer4.start();
  PumpUntil([&ticks] { return ticks >= 3; });
  window.Timer4.stop();
  EXPECT_GE(ticks, 3);
  EXPECT_GT(nested, 5);
  Windows().UnloadServiceWindow();
  EXPECT_EQ(ServiceWindow().Timer4.interval(), 20);  // a fresh one
}

}  // namespace
}  // namespace qz::test
