// The window settings that change how the current script window shows and
// behaves: animation, taskbar button, tool window, state, transparency, frame,
// system menu, drawing lock, points and grids on its drawing, the window's
// fields by name, and the keyword AKTIVESFENSTER.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>
#include <string>
#include <vector>

#include "core/errors/last_error.h"
#include "core/expressions/units.h"
#include "core/views/view_registry.h"
#include "model/script/script_state.h"
#include "platform/text/text.h"
#include "support/fake_desktop.h"
#include "support/view_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_commands/desktop/system_menu.h"
#include "window_sysvars/register_window_sysvars.h"
#include "windows/forms/state/form_state.h"
#include "windows/forms/state/style_bits.h"
#include "windows/forms/state/window_services.h"
#include "windows/forms/surface.h"

namespace qz::test {
namespace {

constexpr uint32_t kBorderBit = 0x00800000;
constexpr uint32_t kToolBit = 0x80;
constexpr QRgb kRed = 0xFFFF0000;

// Millimetres as pixels of the 96-dpi test screen.
int EffectPx(double mm) { return static_cast<int>(std::lround(mm * kTwipsPerMm / 15)); }

class WindowEffects : public ViewFixture {
 protected:
  WindowEffects() {
    RegisterSysVars();
    RegisterWindowSysVars();
    Units() = UnitMetrics{};
    auto owned = std::make_unique<FakeDesktop>();
    desktop_ = owned.get();
    InstallDesktop(std::move(owned));
    view_ = NewView("W");
    view_->Form().Widget()->resize(200, 150);
    Views().gCurrentView = view_;
    Pump();
  }
  ~WindowEffects() override { InstallDesktop(nullptr); }

  static void Assign(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value);
  }
  forms::Form& Form() { return view_->Form(); }
  forms::Surface& Surface() { return *view_->Form().Widget(); }
  uint32_t Style() { return forms::WindowStyleBits(Form().Handle(), false); }
  uint32_t ExStyle() { return forms::WindowStyleBits(Form().Handle(), true); }
  // The drawn pixels of a column or a row that carry the colour.
  int Painted(bool column, int at, QRgb colour) {
    const QImage& image = Surface().Image();
    int count = 0;
    const int length = column ? image.height() : image.width();
    for (int i = 0; i < length; ++i) {
      if ((column ? image.pixel(at, i) : image.pixel(i, at)) == colour) ++count;
    }
    return count;
  }

  FakeDesktop* desktop_ = nullptr;
  std::shared_ptr<F_View> view_;
};

TEST_F(WindowEffects, AnimationShowsAndHidesTheWindowAndRestoresIt) {
  struct Case {
    std::string name;
    std::string flags;
    bool visibleAfter;
  };
  const std::vector<Case> cases = {
      {"Anzeige.ANIMIEREN 60", std::to_string(0x10000 | 0x80000), false},  // fade out
      {"Anzeige.ANIMIEREN 60", std::to_string(0x80000), true},             // fade in
      {"Anzeige.ANIMIEREN 60", std::to_string(0x10000 | 0x1), false},      // roll away
      {"Anzeige.ANIMIEREN 70000", std::to_string(0x80000), false},         // beyond 16 bits
      {"Anzeige.ANIMIEREN 0", std::to_string(0x10 | 0x20000), true},       // at once
      {"Anzeige.ANIMIEREN 60", std::to_string(0x80000), true},             // shown already
      {"Anzeige.ANIMIEREN", std::to_string(0x10000 | 0x40000 | 0x8), false},
  };
  forms::SetWindowTransparency(Form(), 20, -1);
  const double opacity = Form().Widget()->windowOpacity();
  for (const Case& c : cases) {
    Assign(c.name, c.flags);
    EXPECT_EQ(Form().Visible(), c.visibleAfter) << c.name << " := " << c.flags;
    EXPECT_DOUBLE_EQ(Form().Widget()->windowOpacity(), opacity) << c.name;
    EXPECT_TRUE(Form().Widget()->mask().isEmpty()) << c.name;
  }
}

TEST_F(WindowEffects, StateSettingsReachTheForm) {
  Assign("Anzeige.INTASKLEISTE", "0");
  EXPECT_FALSE(forms::ShowsInTaskbar(Form()));
  Assign("Anzeige.INTASKLEISTE", "1");
  EXPECT_TRUE(forms::ShowsInTaskbar(Form()));

  Assign("Anzeige.TOOLFENSTER", "1");
  EXPECT_EQ(ExStyle() & kToolBit, kToolBit);
  EXPECT_TRUE(Form().Widget()->windowFlags().testFlag(Qt::Tool));
  Assign("Anzeige.TOOLFENSTER", "0");
  EXPECT_EQ(ExStyle() & kToolBit, 0u);

  Assign("Anzeige.STATUS", "2");
  EXPECT_EQ(forms::WindowStateOf(Form()), forms::winstate::kMaximized);
  Assign("Anzeige.STATUS", "7");
  EXPECT_EQ(forms::WindowStateOf(Form()), forms::winstate::kMaximized);
  Assign("Anzeige.STATUS", "0");
  EXPECT_EQ(forms::WindowStateOf(Form()), forms::winstate::kNormal);

  struct Transparency {
    std::string value;
    int alpha;
  };
  for (const Transparency& c : std::vector<Transparency>{
           {"50", 128}, {"250", 0}, {"50;-1", 128}, {"0", 255}, {"25;12", 191}}) {
    Assign("Anzeige.TRANSPARENZ", c.value);
    EXPECT_EQ(forms::WindowAlpha(Form()), c.alpha) << c.value;
  }

  struct Border {
    std::string value;
    bool border;
  };
  for (const Border& c : std::vector<Border>{{"1abc", false}, {"0", true}, {"abc", true},
                                             {"2", false}, {"0.0", true}}) {
    Assign("Anzeige.RANDLOS", c.value);
    EXPECT_EQ((Style() & kBorderBit) != 0, c.border) << c.value;
  }

  Assign("Anzeige.KEINREFRESH", "1");
  EXPECT_FALSE(Form().Widget()->updatesEnabled());
  Assign("Anzeige.KEINREFRESH", "0");
  EXPECT_TRUE(Form().Widget()->updatesEnabled());

  const std::string handle = std::to_string(Form().Handle());
  Assign("Anzeige.VERSCHIEBBAR", "0");
  Assign("Anzeige.BLINKEN", "2");
  EXPECT_EQ(desktop_->Log(),
            (std::vector<std::string>{"fixed " + handle, "state+ " + handle + " attention"}));
}

TEST_F(WindowEffects, SystemMenuItemsAndTheirIds) {
  const int64_t handle = Form().Handle();
  Assign("Anzeige.SYSTEMMEN\xDC(5)", "Eintrag");
  Assign("Anzeige.SYSTEMMEN\xDC(6)", "-");
  Assign("Anzeige.SYSTEMMEN\xDC(7)", "Oben;0");
  EXPECT_EQ(SystemMenuItems(handle), (std::vector<SystemMenuItem>{
                                         {"Oben", 7}, {"Eintrag", 5}, {"-", 6}}));
  Assign("Anzeige.SYSTEMMEN\xDC", "Ohne");
  EXPECT_EQ(SystemMenuItems(handle).size(), 3u);
  for (const std::string id : {"0", "abc", "-3"}) {
    Answer({"Ignorieren"});
    Assign("Anzeige.SYSTEMMEN\xDC(" + id + ")", "Falsch");
    const std::vector<DialogEntry> boxes = Dialogs();
    ASSERT_EQ(boxes.size(), 1u) << id;
    EXPECT_NE(boxes[0].text.find(AnsiToUtf8("Ung\xFCltige Systemmen\xFC-ID '" + UpperAnsi(id) + "'")),
              std::string::npos)
        << boxes[0].text;
    EXPECT_EQ(boxes[0].title.find("Fehler"), 0u) << boxes[0].title;
  }
  EXPECT_EQ(SystemMenuItems(handle).size(), 3u);
  Assign("Anzeige.SYSTEMMEN\xDC(5)", "");
  EXPECT_TRUE(SystemMenuItems(handle).empty());
}

TEST_F(WindowEffects, PointsAndGridsGoOnTheDrawingInTheDrawingColour) {
  Surface().SetForeColor(255);  // red
  Assign("Anzeige.PUNKT", "10;5");
  EXPECT_EQ(Surface().Image().pixel(EffectPx(10), EffectPx(5)), kRed);
  Assign("Anzeige.PUNKT", "x");  // without a y: no point
  Assign("Anzeige.GITTER", "0;0");
  Assign("Anzeige.GITTER", "-5;0");
  EXPECT_EQ(Painted(true, EffectPx(10), kRed), 1);  // the point alone

  Assign("Anzeige.GITTER", "10;0");
  const int height = Surface().Image().height();
  for (int mm = 10; EffectPx(mm) < Surface().Image().width(); mm += 10) {
    EXPECT_GE(Painted(true, EffectPx(mm), kRed), height - 1) << mm;
  }
  EXPECT_NE(Surface().Image().pixel(0, EffectPx(15)), kRed);  // nothing at position 0
  EXPECT_EQ(Painted(true, EffectPx(15), kRed), 0);   // between the lines
  EXPECT_LE(Painted(false, EffectPx(15), kRed), 30);  // no rows: only the columns cross it

  Assign("Anzeige.GITTER", "-5;10");
  EXPECT_GE(Painted(false, EffectPx(10), kRed), Surface().Image().width() - 1);
  EXPECT_NE(Surface().Image().pixel(EffectPx(15), 0), kRed);
  // A spacing finer than a pixel paints every pixel once, not millions of lines.
  Assign("Anzeige.GITTER", "0.0000001;0");
  EXPECT_GE(Painted(false, EffectPx(35), kRed), Surface().Image().width() - 2);
}

TEST_F(WindowEffects, OtherNamesReachTheFormOrTheWindowFields) {
  Assign("Anzeige.AnchorX", "Links");
  Assign("Anzeige.Auswahl_Stopp", "3");
  Assign("Anzeige.Auswahl_Stopp", "abc");
  Assign("Anzeige.MoveDirect", "True");
  Assign("Anzeige.LastFocusID", "OK");
  Assign("Anzeige.deleteLater", "1");
  Assign("Anzeige.Gibtsnicht", "1");
  Pump();
  EXPECT_EQ(view_->AnchorX, "Links");
  EXPECT_EQ(view_->Auswahl_Stopp, 3);
  EXPECT_TRUE(view_->MoveDirect);
  EXPECT_EQ(view_->LastFocusID, "OK");
  EXPECT_FALSE(Form().Closed());
  EXPECT_TRUE(CurrentScript().Variables->Vars().empty());
}

TEST_F(WindowEffects, AktivesFensterSelectsTheWindow) {
  auto second = NewView("Zwei");
  Assign("AKTIVESFENSTER", "zwei");
  EXPECT_EQ(Views().gCurrentView, second);
  Assign("AKTIVESFENSTER", "W");
  EXPECT_EQ(Views().gCurrentView, view_);
  Assign("AKTIVESFENSTER", "keins");
  EXPECT_EQ(Views().gCurrentView, view_);
}

}  // namespace
}  // namespace qz::test
