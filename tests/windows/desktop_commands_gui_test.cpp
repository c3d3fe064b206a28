// The window search, the foreign-window command and the mouse command on a
// made-up desktop: what the search finds and at which depth, which requests
// the command sends in which order, where the pointer goes and which clicks
// follow.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/expressions/units.h"
#include "core/state/target_window.h"
#include "display/desktop/window_finder.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "support/fake_desktop.h"
#include "support/view_fixture.h"
#include "window_commands/desktop/desktop_helpers.h"
#include "window_commands/desktop/foreign_window_cmd.h"
#include "window_commands/desktop/mouse_cmd.h"
#include "window_commands/desktop/system_menu.h"
#include "windows/forms/state/window_services.h"

namespace qz::test {
namespace {

// Millimetres as pixels of the made-up screen, as the commands reckon them.
int Px(double mm) { return static_cast<int>(std::lround(mm * kTwipsPerMm / 15)); }

FakeWindow Made(WindowId id, WindowId parent, const std::string& title,
                const std::string& className, bool visible, const QRect& client,
                const QMargins& frame = {}) {
  FakeWindow window;
  window.id = id;
  window.parent = parent;
  window.title = title;
  window.className = className;
  window.visible = visible;
  window.client = client;
  window.frame = frame;
  return window;
}

// Pixels of the made-up screen as millimetres that give the pixel back.
double MmOf(int px) { return px * 15 / kTwipsPerMm; }

std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

class DesktopCommands : public ViewFixture {
 protected:
  DesktopCommands() {
    RegisterWindowFinder();
    auto owned = std::make_unique<FakeDesktop>(QSize(1024, 768));
    desktop_ = owned.get();
    InstallDesktop(std::move(owned));
    // Added bottom first: the last one added is the topmost.
    const QMargins frame(4, 24, 4, 4);
    Add(Made(700, 0, std::string(400, 'L'), "Long", true, QRect(600, 600, 50, 50)));
    Add(Made(500, 0, "", "XLogo", true, QRect(500, 400, 100, 100)));
    Add(Made(400, 0, "Invisible", "Inv", false, QRect()));
    Add(Made(300, 0, "Calculator", "XCalc", true, QRect(200, 300, 200, 100), frame));
    Add(Made(200, 0, "", "Hidden", false, QRect()));
    Add(Made(201, 200, "Secret Panel", "", true, QRect(0, 0, 10, 10)));
    Add(Made(100, 0, "Editor - notes.txt", "Gedit", true, QRect(10, 40, 300, 200), frame));
    Add(Made(101, 100, "Toolbar", "", true, QRect(10, 40, 300, 60)));
    desktop_->SetActive(100);
    desktop_->SetPointer(QPoint(5, 5));
    Units() = UnitMetrics{};
  }

  void Add(FakeWindow window) { desktop_->Add(std::move(window)); }

  static clScriptLine LineOf(int32_t command, const std::vector<std::string>& options) {
    clScriptLine line;
    line.Command = command;
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    return line;
  }
  static void Foreign(const std::vector<std::string>& options) {
    clScriptLine line = LineOf(kForeignWindowCommand, options);
    ForeignWindowCmd(line);
  }
  static void Mouse(const std::vector<std::string>& options) {
    clScriptLine line = LineOf(kMouseCommand, options);
    MouseCmd(line);
  }

  FakeDesktop* desktop_ = nullptr;
};

struct FinderCase {
  const char* search;
  bool next;
  int64_t before;  // gTargetWnd before the search
  std::string title;
  int64_t window;
  int32_t depth;  // -1: not asked
};

TEST_F(DesktopCommands, TheSearchFindsByEveryForm) {
  const std::string point = "#POSITION=" + std::to_string(10) + ";" + std::to_string(20);
  const std::vector<FinderCase> cases = {
      {"*EDITOR*", false, 0, "Editor - notes.txt", 100, 1},
      {"secret*", false, 0, "Secret Panel", 201, 2},
      {"", false, 0, "Editor - notes.txt", 100, 1},
      {"", true, 100, "Toolbar", 101, 2},
      {"", true, 101, "Secret Panel", 201, 2},
      {"*", true, 700, "", 700, 0},
      {"*", true, 999, "", 999, 0},
      {"Invisible", false, 0, "Invisible", 400, 0},
      {"xlogo", false, 0, "", 500, 0},
      {"Nothing*", false, 0, "", 0, 0},
      {"#NUMMER=300", false, 0, "Calculator", 300, -1},
      {"#nummer=150+150", false, 0, "Calculator", 300, -1},
      {"#NUMMER=123456", false, 0, "", 123456, -1},
      {"#NUMMER=0", false, 0, "", 0, 0},
      {"#NUMMER=abc", false, 0, "", 0, 0},
      {"#KLASSE=xcalc", false, 0, "Calculator", 300, -1},
      {"#KLASSE=NoSuchClass", false, 0, "", 0, -1},
      {point.c_str(), false, 0, "Toolbar", 101, -1},
      {"#POSITION=10", false, 0, "", 0, 0},
      {"#XYZ=1", false, 0, "", 0, 0},
      {"L*", false, 0, std::string(kMaxWindowTitle, 'L'), 700, 1},
      // One window answers a "#" form: it has no next one.
      {"#KLASSE=xcalc", true, 300, "", 300, -1},
      {"#NUMMER=300", true, 300, "", 300, -1},
  };
  for (const FinderCase& c : cases) {
    SCOPED_TRACE(std::string(c.search) + (c.next ? " next" : ""));
    gTargetWnd() = c.before;
    gTargetDepth() = 7;
    bool next = c.next;
    EXPECT_EQ(FindTargetWindow(c.search, next), c.title);
    EXPECT_EQ(gTargetWnd(), c.window);
    EXPECT_EQ(gTargetDepth(), c.depth == -1 ? 7 : c.depth);
  }
}

TEST_F(DesktopCommands, FindNextWalksEveryTitledWindowOnce) {
  gTargetWnd() = 0;
  bool next = false;
  std::vector<std::string> titles{FindTargetWindow("*", next)};
  for (int guard = 0; guard < 20 && !titles.back().empty(); ++guard) {
    next = true;
    titles.push_back(FindTargetWindow("*", next));
  }
  const std::vector<std::string> want = {"Editor - notes.txt",
                                         "Toolbar",
                                         "Secret Panel",
                                         "Calculator",
                                         std::string(kMaxWindowTitle, 'L'),
                                         ""};
  EXPECT_EQ(titles, want);
}

TEST_F(DesktopCommands, AWindowGoneBetweenSearchAndRequestTakesItSilently) {
  Foreign({"TCalc*", "N" + std::string(500, 'x')});
  desktop_->Remove(300);
  gTargetWnd() = 300;
  bool next = true;
  EXPECT_EQ(FindTargetWindow("*", next), "");
  Foreign({"T#NUMMER=300", "X10", "A"});
  EXPECT_EQ(desktop_->Log().back(), "activate 300");
}

struct ForeignCase {
  const char* what;
  std::vector<std::string> options;
  std::vector<std::string> log;
};

TEST_F(DesktopCommands, TheForeignWindowCommandActsInTheOrderOfItsOptions) {
  // Calculator: frame 208 x 128 at (196, 276).
  const std::vector<ForeignCase> cases = {
      {"N acts on the foreground window before T", {"NNeu", "TCalc*"}, {"title 100 Neu"}},
      {"C ends the command: no activation", {"TCalc*", "C", "A"}, {"close 300"}},
      {"I, then nothing", {"TCalc*", "I", "X10"}, {"iconify 300"}},
      {"M maximizes", {"TCalc*", "M"}, {"state+ 300 maximized"}},
      {"X from the right edge",
       {"TCalc*", "X-50"},
       {"move 300 " + At(1024 - Px(50), 276) + " 208x128"}},
      {"Y from the bottom edge, W and H",
       {"TCalc*", "Y-10", "W100", "H50"},
       {"move 300 " + At(196, 768 - Px(10)) + " " + std::to_string(Px(100)) + "x" +
        std::to_string(Px(50))}},
      {"Z centres after the move",
       {"TCalc*", "W100", "Z"},
       {"move 300 " + At(196, 276) + " " + std::to_string(Px(100)) + "x128",
        "move 300 " + At((1024 - Px(100)) / 2, (768 - 128) / 2) + " " + std::to_string(Px(100)) +
            "x128"}},
      {"A activates last", {"A", "TCalc*", "X0"}, {"move 300 0,276 208x128", "activate 300"}},
      {"P 50 is alpha 128", {"TCalc*", "P50"}, {"opacity 300 128"}},
      {"P 0 is opaque", {"TCalc*", "P0"}, {"opacity 300 255"}},
      {"P 100 is invisible", {"TCalc*", "P100"}, {"opacity 300 0"}},
      {"no match ends silently", {"TNothing*", "C", "X10"}, {}},
      {"an absurd X stays on the number line",
       {"TCalc*", "X1e12"},
       {"move 300 1000000,276 208x128"}},
  };
  for (const ForeignCase& c : cases) {
    SCOPED_TRACE(c.what);
    desktop_->ClearLog();
    Foreign(c.options);
    EXPECT_EQ(desktop_->Log(), c.log);
    desktop_->Find(300)->client = QRect(200, 300, 200, 100);
    desktop_->SetActive(100);
  }
}

struct PointerCase {
  const char* what;
  std::vector<std::string> options;
  std::vector<std::string> log;
};

TEST_F(DesktopCommands, TheMouseCommandMovesThePointerAndClicks) {
  // Toolbar (window 101) lies under (38, 76): its client area starts at (10, 40).
  const std::string toolbar = At(Px(10) - 10, Px(20) - 40);
  const std::vector<PointerCase> cases = {
      {"millimetres", {"B", "S", "X10", "Y20"}, {"warp " + At(Px(10), Px(20))}},
      {"fractions of the screen", {"B", "S", "X0.5", "Y0.5"}, {"warp 512,384"}},
      {"X alone keeps the row", {"B", "S", "X10"}, {"warp " + At(Px(10), 5)}},
      {"without S nothing moves", {"B", "X10", "Y20"}, {}},
      {"N hides the cursor and still moves",
       {"N", "S", "X10", "Y20"},
       {"hide cursor", "warp " + At(Px(10), Px(20))}},
      {"T 17 presses only",
       {"B", "S", "X10", "Y20", "T17"},
       {"warp " + At(Px(10), Px(20)), "press left"}},
      {"T 33 releases only",
       {"B", "S", "X10", "Y20", "T33"},
       {"warp " + At(Px(10), Px(20)), "release left"}},
      {"T 2 clicks right",
       {"B", "S", "X10", "Y20", "T2"},
       {"warp " + At(Px(10), Px(20)), "press right", "release right"}},
      {"T 4 is two clicks",
       {"B", "S", "X10", "Y20", "T4"},
       {"warp " + At(Px(10), Px(20)), "press left", "release left", "press left", "release left"}},
      {"U sends with Shift",
       {"B", "S", "X10", "Y20", "T1", "U"},
       {"warp " + At(Px(10), Px(20)), "send 101 press left shift " + toolbar,
        "send 101 release left shift " + toolbar}},
      {"T 4 with V sends one double click with Ctrl",
       {"B", "S", "X10", "Y20", "T4", "V"},
       {"warp " + At(Px(10), Px(20)), "send 101 press left ctrl " + toolbar,
        "send 101 release left ctrl " + toolbar, "send 101 press left ctrl " + toolbar,
        "send 101 release left ctrl " + toolbar}},
      {"T 0 and T 7 do not click", {"B", "S", "X10", "Y20", "T7"}, {"warp " + At(Px(10), Px(20))}},
      {"nothing under the pointer beeps",
       {"B", "S", "X0.99", "Y0.01", "T1"},
       {"warp " + At(1014, 8), "beep"}},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.what);
    desktop_->SetPointer(QPoint(5, 5));
    desktop_->SetCursorHidden(false);
    desktop_->ClearLog();
    Mouse(c.options);
    EXPECT_EQ(desktop_->Log(), c.log);
  }
}

TEST_F(DesktopCommands, RAndTheSelectionAndTheConfinementFollowTheCurrentWindow) {
  auto view = NewView("Haupt");
  view->EnableSelection = false;
  Mouse({"B", "RHaupt", "W", "1"});
  EXPECT_TRUE(view->EnableSelection);
  ASSERT_TRUE(desktop_->Confinement().has_value());
  QWidget* widget = view->Form().Widget();
  EXPECT_EQ(*desktop_->Confinement(), QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
  Mouse({"B"});
  EXPECT_FALSE(view->EnableSelection);
  EXPECT_FALSE(desktop_->Confinement().has_value());

  desktop_->ClearLog();
  Mouse({"B", "RHaupt", "S", "X0.5"});
  const QRect outer = widget->frameGeometry();
  EXPECT_EQ(desktop_->Log().back(),
            "warp " + At(outer.x() + (outer.width() + 1) / 2, outer.y() + 5));
}

// Records the mouse events a widget gets: type and whether Shift and Ctrl were held.
class MouseLog : public QObject {
 public:
  std::vector<std::string> events;
  bool eventFilter(QObject*, QEvent* event) override {
    const char* kind = event->type() == QEvent::MouseButtonPress      ? "press"
                       : event->type() == QEvent::MouseButtonRelease  ? "release"
                       : event->type() == QEvent::MouseButtonDblClick ? "double"
                                                                      : nullptr;
    if (!kind) return false;
    const auto modifiers = static_cast<QMouseEvent*>(event)->modifiers();
    events.push_back(std::string(kind) + ((modifiers & Qt::ShiftModifier) ? " shift" : "") +
                     ((modifiers & Qt::ControlModifier) ? " ctrl" : ""));
    return false;
  }
};

TEST_F(DesktopCommands, OurOwnWindowGetsTheClickAsItsOwnMouseEvents) {
  auto view = NewView("Eigen");
  QWidget* widget = view->Form().Widget();
  Pump();
  FakeWindow own = Made(static_cast<WindowId>(view->Form().Handle()), 0, "Eigen", "Quazor", true,
                        QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
  Add(own);
  const QPoint inside = own.client.center();
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {{"T1", "U"}, {"press shift", "release shift"}},
      {{"T17", "V"}, {"press ctrl"}},
      {{"T4", "V"}, {"double ctrl"}},
      {{"T4", "U", "V"}, {"double shift ctrl"}},
  };
  for (const Case& c : cases) {
    MouseLog log;
    widget->installEventFilter(&log);
    desktop_->ClearLog();
    std::vector<std::string> options = {"B", "S", "X" + std::to_string(MmOf(inside.x())),
                                        "Y" + std::to_string(MmOf(inside.y()))};
    options.insert(options.end(), c.options.begin(), c.options.end());
    Mouse(options);
    Pump();
    widget->removeEventFilter(&log);
    EXPECT_EQ(log.events, c.events);
    EXPECT_EQ(desktop_->Log().size(), 1u);  // the pointer moved; nothing went to the desktop
  }
}

TEST_F(DesktopCommands, TheDesktopHelpersAskTheWindowManagerForForeignWindows) {
  struct Case {
    const char* what;
    std::function<void()> call;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"topmost", [] { SetTopmost(300, 0); }, {"state+ 300 above"}},
      {"back among the others", [] { SetTopmost(300, 1); }, {"state- 300 above"}},
      {"no taskbar button", [] { SetShowInTaskbar(300, 0); }, {"state+ 300 skip-taskbar"}},
      {"a taskbar button", [] { SetShowInTaskbar(300, -1); }, {"state- 300 skip-taskbar"}},
      {"other values leave the button", [] { SetShowInTaskbar(300, 5); }, {}},
      {"flashing", [] { FlashWindowCount(300, 3); }, {"state+ 300 attention"}},
      {"no more flashing", [] { FlashWindowCount(300, -1); }, {"state- 300 attention"}},
      {"not movable", [] { SetWindowMovable(300, false); }, {"fixed 300"}},
      {"the colour key needs our own window",
       [] { SetWindowTransparency(300, 50, 255); },
       {"opacity 300 128"}},
      {"a title", [] { SetWindowTitle(300, "Neu"); }, {"title 300 Neu"}},
      {"composition stays the session's", [] { EnableAero(0); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    desktop_->ClearLog();
    c.call();
    EXPECT_EQ(desktop_->Log(), c.log);
  }
  desktop_->SetWorkArea(QRect(0, 30, 1000, 700));
  int32_t width = 0;
  EXPECT_EQ(GetWorkAreaSize(width), 700 * 15);
  EXPECT_EQ(width, 1000 * 15);
  EXPECT_FALSE(IsAeroActive());
  desktop_->SetCompositing(true);
  EXPECT_TRUE(IsAeroActive());
}

TEST_F(DesktopCommands, OurOwnWindowsKeepTheirStateOnTheirForm) {
  auto view = NewView("Eigen");
  const int64_t handle = view->Form().Handle();
  desktop_->ClearLog();
  SetTopmost(handle, 0);
  EXPECT_TRUE(forms::IsTopmost(view->Form()));
  SetWindowTransparency(handle, 50, -1);
  EXPECT_EQ(forms::WindowAlpha(view->Form()), 128);
  SetWindowTitle(handle, "Eigener Titel");
  EXPECT_EQ(view->Form().Caption(), "Eigener Titel");
  EXPECT_TRUE(desktop_->Log().empty());
}

TEST_F(DesktopCommands, SystemMenuItemsGoInAtTheirPlaceAndAResetTakesThemAway) {
  struct Step {
    std::string text;
    int32_t id;
    int32_t position;
  };
  const std::vector<Step> steps = {
      {"Zweiter", 2, 0}, {"Erster", 1, 0}, {"-", 0, 1}, {"Letzter", 9, 99}, {"Auch", 8, -1}};
  for (const Step& step : steps) SetSystemMenuItem(300, step.text, step.id, step.position);
  const std::vector<SystemMenuItem> want = {
      {"Erster", 1}, {"-", 0}, {"Zweiter", 2}, {"Letzter", 9}, {"Auch", 8}};
  EXPECT_EQ(SystemMenuItems(300), want);
  EXPECT_TRUE(SystemMenuItems(100).empty());
  SetSystemMenuItem(300, "", 0, 0);
  EXPECT_TRUE(SystemMenuItems(300).empty());
  SetSystemMenuItem(300, "Wieder", 3, 0);
  SetWindowMovable(300, false);
  EXPECT_TRUE(SystemMenuItems(300).empty());
}

TEST_F(DesktopCommands, AMissingTargetWindowIsReportedAndNothingMoves) {
  StartRun();
  Answer({"Ignorieren"});
  Mouse({"N"});
  desktop_->ClearLog();
  Mouse({"B", "RNirgends", "S", "X10", "Y20"});
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Zielfenster 'Nirgends' nicht gefunden!");
  EXPECT_EQ(boxes[0].title, "Mauszeiger");
  EXPECT_EQ(desktop_->Log(), std::vector<std::string>{"show cursor"});
  EXPECT_FALSE(desktop_->CursorHidden());
}

TEST_F(DesktopCommands, TheRunsEndShowsTheCursorAndLetsThePointerGo) {
  Views().gCurrentView = NewView("Haupt");
  Mouse({"N", "1"});
  ASSERT_TRUE(desktop_->CursorHidden());
  ASSERT_TRUE(desktop_->Confinement().has_value());
  ReleaseMouse();
  EXPECT_FALSE(desktop_->CursorHidden());
  EXPECT_FALSE(desktop_->Confinement().has_value());
}

}  // namespace
}  // namespace qz::test
