// The FENSTER category on a made-up desktop and on windows of this program:
// what a reference reads of a window found, hidden or missing, how NACHFOLGER
// and LISTE walk the search, and what an assignment asks of the window manager
// or does to an own window.
#include "window_sysvars/windows/foreign_window_category.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <string>
#include <vector>

#include "core/expressions/units.h"
#include "core/state/target_window.h"
#include "core/substitution/substitution.h"
#include "display/desktop/window_finder.h"
#include "display/screens/monitors.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/sysvar_service.h"
#include "support/fake_desktop.h"
#include "support/view_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"
#include "windows/forms/state/form_state.h"
#include "windows/forms/state/window_services.h"

namespace qz::test {
namespace {

constexpr WindowId kFirst = 100;
constexpr WindowId kButton = 101;
constexpr WindowId kSecond = 200;
constexpr WindowId kHidden = 300;

// "<whole>" and "<whole><separator><fraction>" in the locale's number format.
std::string Decimal(const std::string& whole, const std::string& fraction) {
  return whole + DecimalSeparator() + fraction;
}

class ForeignWindowCategory : public ViewFixture {
 protected:
  ForeignWindowCategory() {
    RegisterSysVars();
    RegisterWindowSysVars();
    RegisterWindowFinder();
    auto owned = std::make_unique<FakeDesktop>(QSize(1024, 768));
    desktop_ = owned.get();
    InstallDesktop(std::move(owned));
    Units() = UnitMetrics{};
    SetMonitorSource([] {
      return std::vector<MonitorRecord>{{"Eins", QRect(0, 0, 1024, 768), QRect(), 1, 32}};
    });
    // Added bottom first: the last one added is the topmost.
    desktop_->Add(Window(kHidden, 0, "Versteckt", false, QRect(0, 0, 10, 10)));
    FakeWindow& second = desktop_->Add(Window(kSecond, 0, "Rechner Zwei", true,
                                              QRect(500, 300, 100, 100)));
    second.states = {DesktopState::kMaximized, DesktopState::kAbove};
    second.properties["_MOTIF_WM_HINTS"] = {2, 0, 0};
    // The frame 96,48 192x144: lengths of whole tenths of millimetres at 96 dpi.
    FakeWindow& first = desktop_->Add(
        Window(kFirst, 0, "Rechner Eins", true, QRect(100, 72, 184, 116), QMargins(4, 24, 4, 4)));
    first.className = "XCalc";
    first.properties["_NET_WM_PID"] = {4242};
    first.properties["_NET_WM_ALLOWED_ACTIONS"] = {
        desktop_->AtomNumber("_NET_WM_ACTION_MOVE"), desktop_->AtomNumber("_NET_WM_ACTION_RESIZE"),
        desktop_->AtomNumber("_NET_WM_ACTION_MINIMIZE"),
        desktop_->AtomNumber("_NET_WM_ACTION_CLOSE")};
    desktop_->Add(Window(kButton, kFirst, "Taste", true, QRect(110, 80, 20, 10)));
    gTargetWnd() = 0;
  }
  ~ForeignWindowCategory() override {
    InstallDesktop(nullptr);
    SetMonitorSource(nullptr);
  }

  static FakeWindow Window(WindowId id, WindowId parent, const std::string& title, bool visible,
                           const QRect& client, const QMargins& frame = {}) {
    FakeWindow window;
    window.id = id;
    window.parent = parent;
    window.title = title;
    window.visible = visible;
    window.client = client;
    window.frame = frame;
    return window;
  }

  // The value of a reference, between "<" and ">" so an empty one shows.
  static std::string Ref(const std::string& reference, bool query = false) {
    return SubstVars("<[Qz." + reference + "]>", query);
  }
  static void Assign(const std::string& name, const std::string& assigned) {
    std::string value = assigned;
    std::string varName = name;
    std::string original = assigned;
    SysVars().SetSysVar(UpperAnsi(name), value, varName, original);
  }

  FakeDesktop* desktop_ = nullptr;
};

struct WindowReadCase {
  std::string reference;
  std::string expected;
};

void ExpectWindowReads(const std::vector<WindowReadCase>& cases,
                 const std::function<std::string(const std::string&)>& read) {
  for (const WindowReadCase& c : cases) EXPECT_EQ(read(c.reference), "<" + c.expected + ">") << c.reference;
}

TEST_F(ForeignWindowCategory, AFoundWindowAnswersEveryProperty) {
  ASSERT_EQ(Ref("FENSTER(rechner*).TITEL"), "<Rechner Eins>");
  ExpectWindowReads(
      {
          {"FENSTER.TITEL", ""},  // only a reference with a search text names the title
          {"FENSTER.NUMMER", "100"},
          {"FENSTER.KLASSE", "XCalc"},
          {"FENSTER.MUTTERNUMMER", "0"},
          {"FENSTER.TIEFE", "1"},
          {"FENSTER.DA", "1"},
          {"FENSTER.SICHTBAR", "1"},
          {"FENSTER.DEAKTIVIERT", "0"},
          // visible, caption, system menu, sizing border, minimise box
          {"FENSTER.FLAGS", std::to_string(0x10CE0000)},
          {"FENSTER.FLAGSX", "0"},
          {"FENSTER.MAXIMIERUNG", "0"},
          {"FENSTER.MINIMIERUNG", "1"},
          {"FENSTER.GR\xD6\xDF"
           "ENVER\xC4NDERUNG",
           "1"},
          {"FENSTER.X", Decimal("25", "4")},
          {"FENSTER.Y", Decimal("12", "7")},
          {"FENSTER.BREITE", Decimal("50", "8")},
          {"FENSTER.H\xD6HE", Decimal("38", "1")},
          {"FENSTER.TASKID", "0"},
          {"FENSTER.PROZESSID", "4242"},
          {"FENSTER.MONITOR", "1"},
          {"FENSTER.UNBEKANNT", ""},
      },
      [](const std::string& reference) { return Ref(reference); });
  // The second window: maximised and above the others, its frame taken away.
  ExpectWindowReads(
      {
          {"FENSTER.FLAGS #NUMMER=200", std::to_string(0x11000000)},
          {"FENSTER.FLAGSX", "8"},
          {"FENSTER.MINIMIERUNG", "0"},
          {"FENSTER(Taste).TIEFE", "2"},
          {"FENSTER.MUTTERNUMMER", "100"},
      },
      [](const std::string& reference) { return Ref(reference); });
}

TEST_F(ForeignWindowCategory, AHiddenOrMissingWindowAnswersNeutrally) {
  ExpectWindowReads(
      {
          {"FENSTER(#NUMMER=300).DA", "-1"},
          {"FENSTER.SICHTBAR", "0"},
          {"FENSTER(Gibtsnicht*).DA", "0"},
          {"FENSTER.NUMMER", "0"},
          {"FENSTER.DEAKTIVIERT", "1"},
          {"FENSTER.MAXIMIERUNG", "0"},
          {"FENSTER.MINIMIERUNG", "0"},
          {"FENSTER.FLAGS", "0"},
          {"FENSTER.TITEL", ""},
          {"FENSTER.SICHTBAR", ""},
          {"FENSTER.MUTTERNUMMER", ""},
          {"FENSTER.X", ""},
          {"FENSTER.MONITOR", "0"},
          {"FENSTER.NACHFOLGER", ""},
          // A handle that names no window (a window closed since).
          {"FENSTER.DA #NUMMER=999", "0"},
          {"FENSTER.KLASSE", ""},
      },
      [](const std::string& reference) { return Ref(reference); });
}

TEST_F(ForeignWindowCategory, NachfolgerContinuesTheKeptSearch) {
  ExpectWindowReads(
      {
          {"FENSTER(Rechner*).NUMMER", "100"},
          {"FENSTER.NACHFOLGER", "Rechner Zwei"},
          {"FENSTER.NUMMER", "200"},
          {"FENSTER.NACHFOLGER", ""},
          // A search text starts the search again: always the second match.
          {"FENSTER(Rechner*).NACHFOLGER", "Rechner Zwei"},
          {"FENSTER(Rechner*).NACHFOLGER", "Rechner Zwei"},
      },
      [](const std::string& reference) { return Ref(reference); });
  // An assignment's search moves the window found but is not kept for
  // NACHFOLGER: the walk goes on after the button with the reader's pattern.
  Ref("FENSTER(Rechner*).DA");
  Assign("FENSTER(Taste).TITEL", "Taste");
  EXPECT_EQ(gTargetWnd(), static_cast<int64_t>(kButton));
  EXPECT_EQ(Ref("FENSTER.NACHFOLGER"), "<Rechner Zwei>");
}

TEST_F(ForeignWindowCategory, QueryModeSearchesButNamesNoTitle) {
  EXPECT_EQ(Ref("FENSTER(Rechner?Zwei).TITEL", true), "<>");
  EXPECT_EQ(gTargetWnd(), static_cast<int64_t>(kSecond));
}

TEST_F(ForeignWindowCategory, ListeWalksTheStackingOrderOrTheSearch) {
  const std::string crlf = "\r\n";
  // Without the window manager's list: the desktop's order, topmost first.
  EXPECT_EQ(Ref("FENSTER.LISTE"), "<Rechner Eins" + crlf + "Rechner Zwei>");
  // The window manager's list runs bottom first.
  desktop_->rootProperties["_NET_CLIENT_LIST_STACKING"] = {kFirst, kHidden, kSecond};
  EXPECT_EQ(Ref("FENSTER.LISTE"), "<Rechner Zwei" + crlf + "Rechner Eins>");
  ExpectWindowReads(
      {
          {"FENSTER(Rechner?Eins).LISTE", "Rechner Eins" + crlf + "Taste" + crlf + "Rechner Zwei"},
          {"FENSTER(Rechner?Zwei).LISTE", "Rechner Zwei"},
          {"FENSTER(Gibtsnicht).LISTE", ""},
      },
      [](const std::string& reference) { return Ref(reference); });
}

struct WindowWriteCase {
  std::string name;
  std::string value;
  std::vector<std::string> log;
};

TEST_F(ForeignWindowCategory, AssignmentsReachTheWindowManager) {
  const std::vector<WindowWriteCase> cases = {
      // A blank ends the name: a search text with blanks follows it.
      {"FENSTER.TITEL Rechner Eins", "Neu", {"title 100 Neu"}},
      {"FENSTER.TITEL", "Alt", {"title 100 Alt"}},
      // The window manager owns other programs' windows.
      {"FENSTER.MUTTERNUMMER", "200", {}},
      {"FENSTER.DEAKTIVIERT", "1", {}},
      {"FENSTER.KEINREFRESH", "1", {}},
      {"FENSTER.AKTIVIEREN", "", {"activate 100"}},
      {"FENSTER.NACHVORNE", "", {"activate 100"}},
      {"FENSTER.NACHHINTEN", "", {"lower 100"}},
      {"FENSTER.IMMEROBEN", "1", {"state+ 100 above"}},
      {"FENSTER.IMMEROBEN", "0", {"state- 100 above"}},
      // Title, border, menu and the minimise box stay; the sizing border goes.
      {"FENSTER.GR\xD6\xDF"
       "ENVER\xC4NDERUNG",
       "0",
       {"motif 100 3 44 58"}},
      {"FENSTER.FLAGS", std::to_string(0x01000000), {"state+ 100 maximized"}},
      {"FENSTER.FLAGSX", "8", {"state+ 100 above"}},
      {"FENSTER.FLAGSX", "-8", {"state- 100 above"}},
      {"FENSTER.VERSCHIEBBAR", "0", {"fixed 100"}},
      {"FENSTER.BLINKEN", "3", {"state+ 100 attention"}},
      {"FENSTER.BLINKEN", "-1", {"state- 100 attention"}},
      {"FENSTER.X", "50.8", {"move 100 192,48 192x144"}},
      {"FENSTER.Y", "25.4", {"move 100 192,96 192x144"}},
      {"FENSTER.BREITE", "100", {"move 100 192,96 378x144"}},
      {"FENSTER.H\xD6HE", "25.4", {"move 100 192,96 378x96"}},
      {"FENSTER.TRANSPARENZ", "50", {"opacity 100 128"}},
      {"FENSTER.TRANSPARENZ", "250", {"opacity 100 0"}},
      {"FENSTER.MESSAGE", "16;0;0", {"close 100"}},
      {"FENSTER.MESSAGE", "16", {"close 100"}},
      {"FENSTER.MESSAGE", "274;61472;0", {"iconify 100"}},
      {"FENSTER.SYSTEMBEFEHL", "61488", {"state+ 100 maximized"}},
      {"FENSTER.SYSTEMBEFEHL", "61728", {"state- 100 maximized", "activate 100"}},
      {"FENSTER.SYSTEMBEFEHL", "61539", {"close 100"}},
      // A script's number is no address of a text; other numbers mean nothing here.
      {"FENSTER.MESSAGE", "12;0;1234", {}},
      {"FENSTER.MESSAGE", "1024;1;2", {}},
      {"FENSTER.SCHLIE\xDF"
       "EN",
       "",
       {"close 100"}},
      {"FENSTER.UNBEKANNT", "1", {}},
      // A search that finds nothing leaves every assignment without effect.
      {"FENSTER(Gibtsnicht*).TITEL", "x", {}},
      {"FENSTER.SCHLIE\xDF"
       "EN",
       "",
       {}},
  };
  for (const WindowWriteCase& c : cases) {
    desktop_->ClearLog();
    Assign(c.name, c.value);
    EXPECT_EQ(desktop_->Log(), c.log) << c.name << " := " << c.value;
  }
  EXPECT_EQ(gTargetWnd(), 0);
}

TEST_F(ForeignWindowCategory, OwnWindowsChangeThroughTheirForms) {
  auto view = NewView("Eigen");
  auto other = NewView("Andere");
  Pump();
  const std::string own = "#NUMMER=" + std::to_string(view->Form().Handle());
  Assign("FENSTER(" + own + ").DEAKTIVIERT", "1");
  EXPECT_FALSE(view->Form().Widget()->isEnabled());
  EXPECT_EQ(Ref("FENSTER.DEAKTIVIERT"), "<1>");
  EXPECT_EQ(Ref("FENSTER.DA"), "<1>");
  Assign("FENSTER.DEAKTIVIERT", "0");
  EXPECT_TRUE(view->Form().Widget()->isEnabled());
  Assign("FENSTER.TITEL", "Eigener Titel");
  EXPECT_EQ(view->Form().Caption(), "Eigener Titel");
  Assign("FENSTER.FLAGSX", "8");
  EXPECT_TRUE(forms::IsTopmost(view->Form()));
  EXPECT_EQ(Ref("FENSTER.FLAGSX"), "<" + std::to_string(view->Form().ExStyle()) + ">");
  Assign("FENSTER.TRANSPARENZ", "50");
  EXPECT_EQ(forms::WindowAlpha(view->Form()), 128);
  Assign("FENSTER.SYSTEMBEFEHL", "61488");
  EXPECT_EQ(forms::WindowStateOf(view->Form()), forms::winstate::kMaximized);
  Assign("FENSTER.KEINREFRESH", "1");
  EXPECT_FALSE(view->Form().Widget()->updatesEnabled());
  Assign("FENSTER(#NUMMER=" + std::to_string(other->Form().Handle()) + ").KEINREFRESH", "1");
  EXPECT_TRUE(view->Form().Widget()->updatesEnabled());
  EXPECT_FALSE(other->Form().Widget()->updatesEnabled());
  Assign("FENSTER.KEINREFRESH", "0");
  EXPECT_TRUE(other->Form().Widget()->updatesEnabled());
  EXPECT_TRUE(desktop_->Log().empty());
  // The close message closes the window; a later write finds nothing.
  Assign("FENSTER(" + own + ").MESSAGE", "16;0;0");
  Pump();
  EXPECT_TRUE(view->Form().Closed());
  EXPECT_EQ(Ref("FENSTER(" + own + ").DA"), "<0>");
  Assign("FENSTER(" + own + ").TITEL", "x");
  EXPECT_TRUE(desktop_->Log().empty());
}

// The search text may come from a variable in either form; the blank form takes
// the expanded text whole, blanks included.
TEST_F(ForeignWindowCategory, TheSearchTextMayComeFromAVariable) {
  CurrentScript().Variables->SetVar("wahl", "Rechner Zwei");
  CurrentScript().Variables->SetVar("muster", "rechner*");
  ExpectWindowReads(
      {
          {"FENSTER.NUMMER [wahl]", "200"},
          {"FENSTER([wahl]).NUMMER", "200"},
          {"FENSTER.NUMMER [muster]", "100"},
          {"FENSTER([muster]).TITEL", "Rechner Eins"},
      },
      [](const std::string& reference) { return Ref(reference); });
}

}  // namespace
}  // namespace qz::test
