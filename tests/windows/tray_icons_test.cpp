// The tray-icon command on a stand-in tray: which icon numbers it takes, what
// it adds, changes and removes, the tooltip and balloon it hands to the tray,
// the refusals it reports (a refused add leaves the number free, so the next
// command adds again), the keyword TASKLEISTENBALLOON, the removal at the end
// of a run, and the icons' mouse actions arriving as the hub's labels.
#include "window_commands/tray/tray_icons.h"

#include <gtest/gtest.h>

#include <QSystemTrayIcon>
#include <map>
#include <string>
#include <vector>

#include "core/calls/label_timer.h"
#include "core/run/lifecycle.h"
#include "core/writers/writer_table.h"
#include "model/script/script_line.h"
#include "platform/text/text.h"
#include "services/system_service.h"
#include "services/sysvar_service.h"
#include "services/window_service.h"
#include "support/event_pump.h"
#include "support/view_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"
#include "windows/service/service_window.h"
#include "windows/tray/tray_backend.h"

namespace qz::test {
namespace {

constexpr uint32_t kTrayMessage = 0xC321;

class FakeTray : public TrayBackend {
 public:
  struct Message {
    int icon;
    QString title;
    QString text;
    int iconType;
    int timeoutMs;
  };
  bool Add(int icon, const QIcon& picture, const QString& tooltip) override {
    calls.push_back("add " + std::to_string(icon));
    if (refuse) return false;
    tooltips[icon] = tooltip;
    withPicture[icon] = !picture.isNull();
    return true;
  }
  bool Modify(int icon, const QIcon&, const QString& tooltip) override {
    calls.push_back("modify " + std::to_string(icon));
    if (refuse) return false;
    tooltips[icon] = tooltip;
    return true;
  }
  void Remove(int icon) override {
    calls.push_back("remove " + std::to_string(icon));
    tooltips.erase(icon);
  }
  void ShowMessage(int icon, const QString& title, const QString& text, int iconType,
                   int timeoutMs) override {
    messages.push_back({icon, title, text, iconType, timeoutMs});
  }
  using TrayBackend::Activated;
  using TrayBackend::MessageClicked;

  bool refuse = false;
  std::vector<std::string> calls;
  std::map<int, QString> tooltips;
  std::map<int, bool> withPicture;
  std::vector<Message> messages;
};

struct Option {
  std::string name;
  std::string value;
};

class TrayIconCommand : public ViewFixture {
 protected:
  TrayIconCommand() {
    auto fake = std::make_unique<FakeTray>();
    tray_ = fake.get();
    TrayBackendHolder().backend = std::move(fake);
    System().RegisterWindowMessage = [](const std::string&) { return kTrayMessage; };
    RegisterSysVars();
    RegisterWindowSysVars();
    StartRun();
  }

  static void Command(const std::vector<Option>& options) {
    clScriptLine line;
    line.Command = kTrayIconCommand;
    for (const Option& option : options) line.SetOption(option.name, option.value, true);
    TrayIconCmd(line);
  }

  static void Write(const std::string& name, const std::string& value) {
    std::string assigned = value;
    std::string varName = name;
    std::string original = value;
    SysVars().SetSysVar(UpperAnsi(name), assigned, varName, original);
  }

  FakeTray* tray_;
};

TEST_F(TrayIconCommand, IconNumbersOutsideZeroToFourDoNothingAtAll) {
  const struct {
    std::string number;
    std::vector<std::string> calls;
  } cases[] = {
      {"5", {}},          {"-1", {}},         {"4.6", {}},         {"0.5", {"add 0"}},
      {"1.5", {"add 2"}}, {"3+1", {"add 4"}}, {"-0.4", {"add 0"}},
  };
  for (const auto& c : cases) {
    tray_->calls.clear();
    RemoveAllTrayIcons();
    tray_->calls.clear();
    Command({{"E", ""}, {" ", "Tipp"}, {"D", c.number}, {"B", "Titel;Text;1;2"}});
    EXPECT_EQ(tray_->calls, c.calls) << c.number;
    EXPECT_EQ(tray_->messages.size(), c.calls.size()) << c.number;
    tray_->messages.clear();
  }
}

TEST_F(TrayIconCommand, WithoutEOnlyRemovesAndShowsNoBalloon) {
  Command({{"E", ""}, {"D", "3"}});
  tray_->calls.clear();
  Command({{"D", "3"}, {"B", "Titel;Text;1;2"}});
  EXPECT_EQ(tray_->calls, std::vector<std::string>{"remove 3"});
  EXPECT_TRUE(tray_->messages.empty());
  EXPECT_FALSE(TrayIcons().inUse[3]);
  // A free number: nothing to remove.
  Command({{"D", "3"}});
  EXPECT_EQ(tray_->calls.size(), 1u);
}

TEST_F(TrayIconCommand, TheSecondEChangesTheShownIconAndTheTooltipKeeps127Characters) {
  const std::string longTip(200, 'x');
  Command({{"E", ""}, {" ", "kurz"}, {"D", "2"}});
  Command({{"E", ""}, {" ", longTip}, {"D", "2"}});
  EXPECT_EQ(tray_->calls, (std::vector<std::string>{"add 2", "modify 2"}));
  EXPECT_EQ(tray_->tooltips[2], QString(127, 'x'));
  EXPECT_TRUE(tray_->withPicture[2]);
  Command({{"E", ""}, {" ", std::string(300, 'y')}});
  EXPECT_EQ(tray_->tooltips[0].size(), 127);
}

TEST_F(TrayIconCommand, BalloonPartsAreSplitUnquotedAndTimed) {
  const struct {
    std::string balloon;
    QString title;
    QString text;
    int iconType;
    int timeoutMs;
  } cases[] = {
      {"\"Ti;tel\";;1;2", "Ti;tel", " ", 1, 2000},
      {"Hallo;Welt;2;1,5", "Hallo", "Welt", 2, 1500},
      {"Nur Titel", "Nur Titel", " ", 0, 0},
      {"A;\"B;C\";3;0.0004", "A", "B;C", 3, 0},
      {std::string(70, 't') + ";" + std::string(300, 'u') + ";0;1", QString(63, 't'),
       QString(255, 'u'), 0, 1000},
  };
  for (const auto& c : cases) {
    tray_->messages.clear();
    Command({{"E", ""}, {"D", "1"}, {"B", c.balloon}});
    ASSERT_EQ(tray_->messages.size(), 1u) << c.balloon;
    const FakeTray::Message& shown = tray_->messages[0];
    EXPECT_EQ(shown.icon, 1);
    EXPECT_EQ(shown.title, c.title) << c.balloon;
    EXPECT_EQ(shown.text, c.text) << c.balloon;
    EXPECT_EQ(shown.iconType, c.iconType) << c.balloon;
    EXPECT_EQ(shown.timeoutMs, c.timeoutMs) << c.balloon;
  }
}

TEST_F(TrayIconCommand, ARefusedAddIsReportedAndTheNextETriesToAddAgain) {
  Answer({"Ignorieren", "Ignorieren", "Ignorieren"});
  tray_->refuse = true;
  Command({{"E", ""}, {"D", "2"}, {"B", "T;x;1;1"}});
  Command({{"E", ""}, {"D", "2"}});
  EXPECT_EQ(tray_->calls, (std::vector<std::string>{"add 2", "add 2"}));
  EXPECT_TRUE(tray_->messages.empty());
  EXPECT_FALSE(TrayIcons().inUse[2]);
  std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text.rfind("Taskbar-Symbol konnte nicht erstellt werden", 0), 0u);
  EXPECT_NE(boxes[0].title.find("Taskbar-Symbol 2"), std::string::npos) << boxes[0].title;

  // A shown icon whose change is refused stays shown.
  tray_->refuse = false;
  Command({{"E", ""}, {"D", "2"}});
  tray_->refuse = true;
  Command({{"E", ""}, {"D", "2"}});
  boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2].text.rfind("Taskbar-Symbol konnte nicht ver\xC3\xA4ndert werden", 0), 0u)
      << boxes[2].text;
  EXPECT_NE(boxes[2].title.find("Taskbar-Symbol in"), std::string::npos) << boxes[2].title;
  EXPECT_TRUE(TrayIcons().inUse[2]);
}

TEST_F(TrayIconCommand, TheKeywordShowsABalloonAtAShownIconOnly) {
  Command({{"E", ""}, {"D", "1"}});
  const struct {
    std::string name;
    std::string value;
    size_t shown;
  } cases[] = {
      {"TASKLEISTENBALLOON(1)", "Nur Titel", 1},
      {"TASKLEISTENBALLOON(0.6)", "\"A;B\";Text;2;3", 1},
      {"TASKLEISTENBALLOON(2)", "Titel;Text;1;1", 0},
      {"TASKLEISTENBALLOON(7)", "Titel;Text;1;1", 0},
  };
  for (const auto& c : cases) {
    tray_->messages.clear();
    Write(c.name, c.value);
    ASSERT_EQ(tray_->messages.size(), c.shown) << c.name;
  }
  Write("TASKLEISTENBALLOON(1)", "Nur Titel");
  ASSERT_EQ(tray_->messages.size(), 1u);
  EXPECT_EQ(tray_->messages[0].title, "Nur Titel");
  EXPECT_EQ(tray_->messages[0].text, " ");
}

TEST_F(TrayIconCommand, ShownIconsKeepTheProgramAliveUntilTheRunEnds) {
  const auto alive = [] {
    for (const auto& source : Lifecycle().resumeSources) {
      if (source()) return true;
    }
    return false;
  };
  EXPECT_FALSE(alive());
  Command({{"E", ""}, {"D", "0"}});
  Command({{"E", ""}, {"D", "4"}});
  EXPECT_TRUE(alive());
  Windows().RemoveAllTrayIcons();
  EXPECT_FALSE(alive());
  EXPECT_EQ(tray_->calls, (std::vector<std::string>{"add 0", "add 4", "remove 0", "remove 4"}));
}

TEST_F(TrayIconCommand, MouseActionsReachTheLabelsOfTheirIcon) {
  Command({{"E", ""}, {"D", "1"}});
  const struct {
    std::vector<std::string> routines;
    int icon;
    QSystemTrayIcon::ActivationReason reason;
    std::string ran;
    bool registered = true;  // false: no message number can be registered
  } cases[] = {
      {{"Taskleiste(1)_MaustasteLinks_DoppelKlick"},
       1,
       QSystemTrayIcon::DoubleClick,
       "Taskleiste(1)_MaustasteLinks_DoppelKlick"},
      {{"Taskleiste(1)_MaustasteLinks_unten"},
       1,
       QSystemTrayIcon::Trigger,
       "Taskleiste(1)_MaustasteLinks_unten"},
      // The release comes right after the press and takes its place.
      {{"Taskleiste(1)_MaustasteLinks_unten", "Taskleiste(1)_MaustasteLinks_oben"},
       1,
       QSystemTrayIcon::Trigger,
       "Taskleiste(1)_MaustasteLinks_oben"},
      {{"Taskleiste_MaustasteRechts_unten"},
       0,
       QSystemTrayIcon::Context,
       "Taskleiste_MaustasteRechts_unten"},
      {{"Taskleiste_MaustasteRechts_oben"},
       0,
       QSystemTrayIcon::Context,
       "Taskleiste_MaustasteRechts_oben"},
      {{"Taskleiste(1)_MaustasteLinks_DoppelKlick"},
       1,
       QSystemTrayIcon::DoubleClick,
       "Taskleiste(1)_MaustasteLinks_DoppelKlick",
       false},
      {{"Taskleiste(1)_MaustasteLinks_DoppelKlick"}, 1, QSystemTrayIcon::MiddleClick, ""},
  };
  for (const auto& c : cases) {
    Restart();
    auto fake = std::make_unique<FakeTray>();
    FakeTray* tray = fake.get();
    TrayBackendHolder().backend = std::move(fake);
    RegisterWindows();
    RegisterWindowCommands();
    // After the registrations, which install the program's own message table.
    if (c.registered) {
      System().RegisterWindowMessage = [](const std::string&) { return kTrayMessage; };
    }
    StartRun();
    for (const std::string& routine : c.routines) AddRoutine(routine);
    Command({{"E", ""}, {"D", std::to_string(c.icon)}});
    EXPECT_EQ(ServiceWindow().gTrayMessageId == kTrayMessage, c.registered);
    EXPECT_NE(ServiceWindow().gTrayMessageId, 0u);
    tray->Activated(c.icon, c.reason);
    PumpFor(std::chrono::milliseconds(60));
    PumpUntil([] { return !DeferredLabelPending(); });
    const std::vector<std::string> expected =
        c.ran.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.ran};
    EXPECT_EQ(ran_, expected) << c.reason;
  }
  AddRoutine("Taskleiste(1)_BalloonKlick");
  static_cast<FakeTray&>(*TrayBackendHolder().backend).MessageClicked(1);
  PumpFor(std::chrono::milliseconds(60));
  PumpUntil([] { return !DeferredLabelPending(); });
  EXPECT_EQ(ran_, std::vector<std::string>{"Taskleiste(1)_BalloonKlick"});
}

TEST(TrayMouseMessages, EachActivationStandsForItsMessages) {
  const struct {
    QSystemTrayIcon::ActivationReason reason;
    std::vector<int64_t> messages;
  } cases[] = {
      {QSystemTrayIcon::Trigger, {513, 514}}, {QSystemTrayIcon::DoubleClick, {515}},
      {QSystemTrayIcon::Context, {516, 517}}, {QSystemTrayIcon::MiddleClick, {}},
      {QSystemTrayIcon::Unknown, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TrayMouseMessages(c.reason), c.messages) << c.reason;
}

}  // namespace
}  // namespace qz::test
