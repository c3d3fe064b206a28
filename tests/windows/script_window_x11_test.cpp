// Script windows on a real X server with a window manager, used as a person uses
// them: xdotool clicks, types, moves, resizes and closes them through the window
// manager, and the window's labels and closing rules answer. The caption and size
// are checked as X11 reports them, and screenshots are saved beside the test
// binary in the build folder (script_window.png, script_window_used.png,
// script_window_rounded.png, script_window_relayout.png) for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/expressions/units.h"
#include "core/run/program_end.h"
#include "core/state/exit_code.h"
#include "core/state/sys_state.h"
#include "support/event_pump.h"
#include "support/view_fixture.h"
#include "support/x11_input.h"
#include "support/x11_window_info.h"
#include "windows/forms/form_units.h"
#include "windows/forms/state/form_style.h"
#include "windows/view/extra_ctl_props.h"

namespace qz::test {
namespace {

const std::string kGroesse =
    "Anzeige(Haupt)_Gr\xF6\xDF"
    "e";
const std::string kBewegt = "Anzeige(Haupt)_Bewegt";
const std::string kZahlChanged =
    "Anzeige(Haupt)_Element_Zahl_Ver\xE4"
    "ndert";
const std::string kNameFocused = "Anzeige(Haupt)_Element_Name_Aktiviert";
const std::string kHauptClose =
    "Anzeige(Haupt)_Schlie\xDF"
    "en";
const std::string kKindClose =
    "Anzeige(Kind)_Schlie\xDF"
    "en";

QString Id(const F_View& view) { return QString::number(view.Handle()); }

// Activates the window through the window manager and presses Alt+F4 there, as
// a person closes a window from the keyboard.
bool CloseThroughWindowManager(const F_View& view) {
  return Xdotool({"windowactivate", "--sync", Id(view)}) && Xdotool({"key", "alt+F4"});
}

// Clicks into an element as a person does: the pointer over its middle, button 1.
bool ClickInto(const F_View& view, const forms::Control& control) {
  const QPoint middle = control.Widget()->geometry().center();
  return Xdotool({"mousemove", "--window", Id(view), QString::number(middle.x()),
                  QString::number(middle.y()), "click", "1"});
}

QString SaveScreenshot(const QWidget& window, const QString& name) {
  const QRect frame = window.frameGeometry();
  const QPixmap shot =
      window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name);
  if (!shot.save(path, "PNG")) return {};
  std::printf("screenshot: %s\n", qPrintable(path));
  return path;
}

std::string Text(const forms::Control& control) {
  std::string text;
  control.Get("Text", text);
  return text;
}

// The routine names as plain ASCII, for a death test's message.
std::string Printable(const std::vector<std::string>& routines) {
  std::string line;
  for (const std::string& routine : routines) {
    for (const char c : routine) line += static_cast<unsigned char>(c) < 128 ? c : '?';
    line += ' ';
  }
  return line;
}

class ScriptWindowX11 : public ViewFixture {
 protected:
  bool Ran(const std::string& routine) const {
    return std::find(ran_.begin(), ran_.end(), routine) != ran_.end();
  }
  size_t Count(const std::string& routine) const {
    return static_cast<size_t>(std::count(ran_.begin(), ran_.end(), routine));
  }
  static bool ShowAndWait(F_View& view) {
    view.Form().Show();
    QWidget* window = view.Form().Widget();
    return PumpUntil([window] { return window->isVisible() && window->isActiveWindow(); });
  }
  static forms::Control* AddText(F_View& view, const std::string& tag, const QRectF& mm,
                                 const std::string& text = {}) {
    forms::Control* control = view.Form().Load(forms::ControlKind::kText);
    control->SetTag(tag);
    control->SetGeometry(mm);
    control->Set("Text", text);
    control->SetVisible(true);
    return control;
  }
};

TEST_F(ScriptWindowX11, ShowsItsCaptionAndSizeAndIsPhotographed) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_EQ(QApplication::platformName(), "xcb");
  auto view = NewView("Haupt", false);
  forms::Form& form = view->Form();
  form.SetCaption(
      "Gr\xFC\xDF"
      "e aus Quazor");
  form.SetOuterTwips({1500, 1500, 120 * kTwipsPerMm, 80 * kTwipsPerMm});
  forms::Control* button = form.Load(forms::ControlKind::kButton);
  button->SetGeometry({10, 10, 40, 10});
  button->Set("Caption", "OK");
  button->SetVisible(true);
  AddText(*view, "Text", {10, 25, 80, 10}, "\xC4nderung m\xF6glich");
  forms::Control* box = form.Load(forms::ControlKind::kPicture);
  box->SetTag(
      "Rahmen\xFF"
      "FAuswahl");
  box->SetVisible(true);
  box->SetGeometry({10, 40, 80, 30});
  ASSERT_TRUE(ShowAndWait(*view));
  // Give the window manager time to frame and the widgets time to paint.
  PumpFor(std::chrono::seconds(1));

  QWidget* window = form.Widget();
  const std::optional<X11WindowInfo> info = QueryX11Window(view->Handle());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->width, forms::MmToPxX(view->ScaleWidth()));
  EXPECT_EQ(info->height, forms::MmToPxY(view->ScaleHeight()));
  EXPECT_EQ(info->width, window->width());
  EXPECT_EQ(info->height, window->height());
  EXPECT_EQ(info->title,
            "Gr\xC3\xBC\xC3\x9F"
            "e aus Quazor");
  const QString path = SaveScreenshot(*window, "script_window.png");
  ASSERT_FALSE(path.isEmpty());
  EXPECT_EQ(QImage(path).size(), window->frameGeometry().size());
}

TEST_F(ScriptWindowX11, APersonTypesMovesResizesAndClosesTheWindow) {
  for (const std::string& routine :
       {kGroesse, kBewegt, kZahlChanged, kNameFocused, kHauptClose, kKindClose}) {
    AddRoutine(routine);
  }
  StartRun();
  auto view = NewView("Haupt", false);
  forms::Form& form = view->Form();
  form.SetStyle(forms::style::kFixedSingle | forms::style::kThickFrame, 0);
  form.SetCaption("Eingabe");
  form.SetOuterTwips({1500, 1500, 120 * kTwipsPerMm, 80 * kTwipsPerMm});
  view->SetSizeLimits(60, 0, 40, 0);
  // Digits only, no line breaks; and a field whose text is selected on entry.
  forms::Control* number = AddText(*view, "Zahl\xFFZ", {10, 10, 60, 8});
  forms::Control* name = AddText(*view, "Name\xFFN", {10, 25, 60, 8}, "alt");
  auto child = NewView("Kind", false);
  child->IsChild = "Haupt";
  child->AnchorX = "10";
  child->Form().SetCaption("Kind");
  child->Form().SetOuterTwips({6000, 9000, 50 * kTwipsPerMm, 30 * kTwipsPerMm});
  child->Form().Show();
  ASSERT_TRUE(ShowAndWait(*view));
  PumpFor(std::chrono::milliseconds(300));
  ran_.clear();

  // Typing into the digits-only field: letters and Enter are dropped.
  ASSERT_TRUE(ClickInto(*view, *number));
  ASSERT_TRUE(Xdotool({"type", "--delay", "20", "12ab3"}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  EXPECT_TRUE(PumpUntil([number] { return Text(*number) == "123"; })) << Text(*number);
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(Text(*number), "123");
  EXPECT_EQ(Count(kZahlChanged), 3u);

  // Tab moves on to the name field, which selects its text: typing replaces it.
  ASSERT_TRUE(Xdotool({"key", "Tab"}));
  EXPECT_TRUE(PumpUntil([this] { return Ran(kNameFocused); }));
  ASSERT_TRUE(Xdotool({"type", "--delay", "20", "neu"}));
  EXPECT_TRUE(PumpUntil([name] { return Text(*name) == "neu"; })) << Text(*name);

  // Moving the window: "Bewegt" runs deferred, and the anchored child follows
  // 10 mm from the parent's left edge.
  QWidget* window = form.Widget();
  QWidget* childWindow = child->Form().Widget();
  const QPoint before = window->frameGeometry().topLeft();
  ran_.clear();
  ASSERT_TRUE(Xdotool({"windowmove", Id(*view), "300", "200"}));
  EXPECT_TRUE(PumpUntil([&] { return window->frameGeometry().topLeft() != before; }));
  EXPECT_TRUE(PumpUntil([this] { return Ran(kBewegt); }));
  EXPECT_TRUE(PumpUntil([&] {
    return childWindow->frameGeometry().x() == window->frameGeometry().x() + forms::MmToPxX(10);
  })) << childWindow->frameGeometry().x()
      << " " << window->frameGeometry().x();

  // Resizing below the limits: the window manager keeps 60 x 40 mm; "Größe" runs
  // deferred. Then larger.
  ran_.clear();
  ASSERT_TRUE(Xdotool({"windowsize", Id(*view), "100", "100"}));
  EXPECT_TRUE(PumpUntil([this] { return Ran(kGroesse); }));
  PumpFor(std::chrono::milliseconds(200));
  EXPECT_EQ(window->frameGeometry().width(), forms::MmToPxX(60));
  EXPECT_EQ(window->frameGeometry().height(), forms::MmToPxY(40));
  ran_.clear();
  ASSERT_TRUE(Xdotool({"windowsize", Id(*view), "520", "330"}));
  EXPECT_TRUE(PumpUntil([window] { return window->size() == QSize(520, 330); }))
      << window->width() << "x" << window->height();
  EXPECT_TRUE(PumpUntil([this] { return Ran(kGroesse); }));
  EXPECT_DOUBLE_EQ(view->ScaleWidth(), forms::PxToMmX(520));
  PumpFor(std::chrono::milliseconds(500));
  EXPECT_FALSE(SaveScreenshot(*window, "script_window_used.png").isEmpty());

  // Closing through the window manager: "Schließen" keeps the window open first.
  ran_.clear();
  OnWork(kHauptClose, [] { SysState().KeepWindowOpen = true; });
  ASSERT_TRUE(CloseThroughWindowManager(*view));
  EXPECT_TRUE(PumpUntil([this] { return Ran(kHauptClose); }));
  PumpFor(std::chrono::milliseconds(200));
  EXPECT_FALSE(form.Closed());
  EXPECT_TRUE(view->Visible());

  // Then it keeps the program running: the window closes, and its child closes
  // afterwards through its own "Schließen".
  ran_.clear();
  const auto keepProgram = [] { SysState().KeepProgramRunning = true; };
  OnWork(kHauptClose, keepProgram);
  OnWork(kKindClose, keepProgram);
  ASSERT_TRUE(CloseThroughWindowManager(*view));
  EXPECT_TRUE(PumpUntil([&form] { return form.Closed(); }));
  EXPECT_TRUE(PumpUntil([&child] { return child->Form().Closed(); }));
  EXPECT_EQ(ran_, (std::vector<std::string>{kHauptClose, kKindClose}));
  EXPECT_TRUE(child->IsChild.empty());
}

TEST_F(ScriptWindowX11, ARoundedOutlineClipsTheWindowOnScreen) {
  auto view = NewView("Rund", false);
  forms::Form& form = view->Form();
  form.SetStyle(0, 0);
  form.SetOuterTwips({3000, 3000, 100 * kTwipsPerMm, 50 * kTwipsPerMm});
  forms::Control* label = form.Load(forms::ControlKind::kLabel);
  label->SetGeometry({20, 20, 60, 8});
  label->Set("Caption", "Abgerundet");
  label->SetVisible(true);
  view->Elliptic = 15;
  ASSERT_TRUE(ShowAndWait(*view));
  view->CheckWindowForm();
  PumpFor(std::chrono::milliseconds(500));

  QWidget* window = form.Widget();
  const QString path = SaveScreenshot(*window, "script_window_rounded.png");
  ASSERT_FALSE(path.isEmpty());
  const QImage shot(path);
  const QColor inside = shot.pixelColor(shot.width() / 2, 2);
  EXPECT_EQ(inside, window->palette().color(QPalette::Window));
  // The corners show what lies behind the window.
  for (const QPoint corner :
       {QPoint(1, 1), QPoint(shot.width() - 2, 1), QPoint(1, shot.height() - 2),
        QPoint(shot.width() - 2, shot.height() - 2)}) {
    EXPECT_NE(shot.pixelColor(corner), inside) << corner.x() << "," << corner.y();
  }
}

// Closing the last visible top-level window by hand during a run ends the
// program as a user abort: "Programm_Abbruch" runs and the process ends with the
// script's exit code. It runs in a process of its own.
TEST_F(ScriptWindowX11, ResizedByTheWindowManagerTheElementsFollowInProportion) {
  auto view = NewView("Haupt", false);
  forms::Form& form = view->Form();
  form.SetStyle(forms::style::kFixedSingle | forms::style::kThickFrame, 0);
  form.SetCaption("Mitwachsen");
  form.MoveTwips(1500, 1500);
  form.SetInnerMm(100, 80);
  struct Placed {
    const char* id;
    QRectF at;
    const char* flags;
    QRectF widened;  // at 150 x 80 mm
  };
  const Placed placed[] = {
      {"Frei", {10, 10, 20, 10}, "", {15, 10, 30, 10}},
      {"Rechts", {60, 30, 30, 10}, "32", {95, 30, 45, 10}},
      {"Mitte", {10, 50, 20, 10}, "130", {60, 50, 30, 10}},
      {"Fest", {10, 65, 20, 10}, "5", {10, 65, 20, 10}},
  };
  std::vector<forms::Control*> elements;
  for (const Placed& p : placed) {
    elements.push_back(AddText(*view, p.id, p.at, p.id));
    SetExtraCtlProp(view.get(), p.id, "AutoResizeTyp", p.flags);
  }
  view->SetAutoResize(true);
  ASSERT_TRUE(ShowAndWait(*view));
  PumpFor(std::chrono::milliseconds(500));

  ASSERT_TRUE(Xdotool({"windowsize", Id(*view), QString::number(forms::MmToPxX(150)),
                       QString::number(forms::MmToPxY(80))}));
  ASSERT_TRUE(PumpUntil([&] { return std::abs(view->ScaleWidth() - 150) < 0.5; }));
  PumpFor(std::chrono::milliseconds(500));
  for (size_t i = 0; i < elements.size(); ++i) {
    const QRectF& want = placed[i].widened;
    const QRect px = elements[i]->Widget()->geometry();
    EXPECT_EQ(px.x(), forms::MmToPxX(want.x())) << placed[i].id;
    EXPECT_EQ(px.y(), forms::MmToPxY(want.y())) << placed[i].id;
    EXPECT_NEAR(px.width(), forms::MmToPxX(want.width()), 1) << placed[i].id;
    EXPECT_NEAR(px.height(), forms::MmToPxY(want.height()), 1) << placed[i].id;
  }
  ASSERT_FALSE(SaveScreenshot(*form.Widget(), "script_window_relayout.png").isEmpty());
}

TEST_F(ScriptWindowX11, ClosingTheLastWindowThroughTheWindowManagerEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto closeLastWindow = [this] {
    AddRoutine(
        "Anzeige(Solo)_Schlie\xDF"
        "en");
    AddRoutine("Programm_Abbruch");
    StartRun();
    CurrentState<ExitCodeState>().gExitCode = 7;
    ProgramEnd().endProcess = [this](int exitCode) {
      std::fprintf(stderr, "ran: %s\n", Printable(ran_).c_str());
      std::fflush(stderr);
      std::_Exit(exitCode);
    };
    auto view = NewView("Solo", false);
    if (!ShowAndWait(*view) || !CloseThroughWindowManager(*view)) std::_Exit(90);
    PumpFor(std::chrono::seconds(5));
    std::_Exit(91);  // the program went on
  };
  EXPECT_EXIT(closeLastWindow(), ::testing::ExitedWithCode(7),
              "ran: Anzeige\\(Solo\\)_Schlie\\?en Programm_Abbruch");
}

}  // namespace
}  // namespace qz::test
