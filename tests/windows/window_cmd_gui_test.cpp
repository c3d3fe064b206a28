// The window command on the offscreen platform, with a window-manager frame
// injected into every window it makes: the held rectangle after the options in
// their order, the style word every command rebuilds, closing, hiding, owners
// and child windows, focus, the modal show, transparency, the background
// effects and pictures, printing, and windows opened and closed in numbers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <initializer_list>

#include "core/run/dispatch.h"
#include "core/views/view_selection.h"
#include "model/script/command_numbers.h"
#include "model/script/script_state.h"
#include "pictures/printing/current_printer.h"
#include "support/event_pump.h"
#include "support/printing_tests.h"
#include "support/view_fixture.h"
#include "window_commands/window_cmd/held_rect.h"
#include "window_commands/window_cmd/window_cmd.h"
#include "window_commands/window_cmd/window_request.h"
#include "windows/forms/form_units.h"
#include "windows/forms/handles.h"
#include "windows/forms/state/form_state.h"
#include "windows/forms/state/form_style.h"
#include "windows/forms/state/window_services.h"

namespace qz::test {
namespace {

using forms::style::kBorder;
using forms::style::kCaption;
using forms::style::kDlgFrame;
using forms::style::kMaximizeBox;
using forms::style::kMinimizeBox;
using forms::style::kSysMenu;
using forms::style::kThickFrame;

// The frame a window manager would draw: 4 pixels around, a 24-pixel title bar.
const QMargins kFrame(4, 24, 4, 4);
// One pixel, and a little, in millimetres.
constexpr double kNear = 0.3;

class WindowCmd : public ViewFixture {
 protected:
  WindowCmd() {
    auto create = Views().CreateView;
    Views().CreateView = [create] {
      std::shared_ptr<ScriptView> made = create();
      if (auto view = std::dynamic_pointer_cast<F_View>(made)) {
        forms::SetInjectedFrameMargins(view->Form(), kFrame);
      }
      return made;
    };
  }

  // One window command; each text is an option: its letter, then its value.
  static void Window(std::initializer_list<std::string> options) {
    clScriptLine line;
    line.Command = kScriptWindowCommand;
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    ScriptWindowCmd(line);
  }
  static std::shared_ptr<F_View> Current() {
    return std::dynamic_pointer_cast<F_View>(Views().gCurrentView);
  }
  static std::shared_ptr<F_View> Named(const std::string& name) {
    return std::dynamic_pointer_cast<F_View>(FindView(name));
  }
  static HeldRect Outer(const F_View& view) { return OuterRectMm(view.Form()); }
  static uint32_t FrameParts(const F_View& view) { return view.Form().Style() & kFrameMask; }
  static double FrameWidthMm() { return forms::PxToMmX(kFrame.left() + kFrame.right()); }
  static double FrameHeightMm() { return forms::PxToMmY(kFrame.top() + kFrame.bottom()); }
};

std::string Expected(const HeldRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) +
         "x" + std::to_string(r.height);
}

struct PlacementCase {
  const char* what;
  std::vector<std::string> before;  // an earlier command on the same window
  std::vector<std::string> options;
  // What the rectangle must be, from the screen, the rectangle before this
  // command, and the frame allowance of a rounded window.
  std::function<HeldRect(QSizeF screen, HeldRect old, double frameWidth, double frameHeight)> want;
};

void RunOptions(const std::string& name, const std::vector<std::string>& options) {
  clScriptLine line;
  line.Command = kScriptWindowCommand;
  line.SetOption("G", name, true);
  for (const std::string& option : options) {
    line.SetOption(option.substr(0, 1), option.substr(1), true);
  }
  ScriptWindowCmd(line);
}

TEST_F(WindowCmd, OptionsPlaceTheWindowInTheirOrder) {
  const QSizeF s = ScreenMm();
  const std::vector<PlacementCase> cases = {
      {"W and H centre a new window",
       {},
       {"W100", "H50"},
       [](QSizeF s, HeldRect, double, double) {
         return HeldRect{(s.width() - 100) / 2, (s.height() - 50) / 2, 100, 50};
       }},
      {"X before W keeps X",
       {},
       {"X10", "W100"},
       [](QSizeF, HeldRect o, double, double) {
         return HeldRect{10, o.top, 100, o.height};
       }},
      {"X after W overrides the centring",
       {},
       {"W100", "X10"},
       [](QSizeF, HeldRect o, double, double) {
         return HeldRect{10, o.top, 100, o.height};
       }},
      {"negative Y counts from the bottom",
       {},
       {"Y-30", "H20"},
       [](QSizeF s, HeldRect o, double, double) {
         return HeldRect{o.left, s.height() - 30, o.width, 20};
       }},
      {"8 before X takes it as it stands",
       {},
       {"8", "X-20", "W50"},
       [](QSizeF, HeldRect o, double, double) {
         return HeldRect{-20, o.top, 50, o.height};
       }},
      {"8 after X changes nothing",
       {},
       {"X-20", "8", "W50"},
       [](QSizeF s, HeldRect o, double, double) {
         return HeldRect{s.width() - 20, o.top, 50, o.height};
       }},
      {"negative W leaves room to the right",
       {},
       {"X10", "W-30"},
       [](QSizeF s, HeldRect o, double, double) {
         return HeldRect{10, o.top, s.width() - 30 - 10, o.height};
       }},
      {"rounded: moved out by the frame, grown by it twice",
       {},
       {"35", "X10", "W100"},
       [](QSizeF, HeldRect o, double fw, double) {
         return HeldRect{10 - fw, o.top, 100 + 2 * fw, o.height};
       }},
      {"E after only W adds the frame to both",
       {},
       {"X10", "Y10", "W100", "E"},
       [](QSizeF, HeldRect o, double fw, double fh) {
         return HeldRect{10, 10, 100 + fw, o.height + fh};
       }},
      {"E before W counts for nothing",
       {},
       {"X10", "Y10", "E", "W100"},
       [](QSizeF, HeldRect o, double, double) {
         return HeldRect{10, 10, 100, o.height};
       }},
      {"E on a rounded window counts for nothing",
       {},
       {"35", "X10", "W100", "E"},
       [](QSizeF, HeldRect o, double fw, double) {
         return HeldRect{10 - fw, o.top, 100 + 2 * fw, o.height};
       }},
      {"no centring on a window that exists",
       {"X5", "Y5", "W60", "H40"},
       {"W100", "H50"},
       [](QSizeF, HeldRect, double, double) {
         return HeldRect{5, 5, 100, 50};
       }},
      {"Z before W centres the old size",
       {"X5", "Y5", "W60", "H40"},
       {"Z", "W100"},
       [](QSizeF s, HeldRect, double, double) {
         return HeldRect{(s.width() - 60) / 2, (s.height() - 40) / 2, 100, 40};
       }},
      {"W before Z centres the new size",
       {"X5", "Y5", "W60", "H40"},
       {"W100", "Z"},
       [](QSizeF s, HeldRect, double, double) {
         return HeldRect{(s.width() - 100) / 2, (s.height() - 40) / 2, 100, 40};
       }},
  };
  int number = 0;
  for (const PlacementCase& c : cases) {
    const std::string name = "Fenster" + std::to_string(++number);
    // The rectangle a new window has before any option moves it.
    RunOptions(name, c.before.empty() ? std::vector<std::string>{"1"} : c.before);
    auto view = Named(name);
    ASSERT_TRUE(view) << c.what;
    const HeldRect old = Outer(*view);
    if (c.before.empty()) {
      view->Form().Close(forms::unload::kProgram);
      Pump();
    }
    RunOptions(name, c.options);
    view = Named(name);
    ASSERT_TRUE(view) << c.what;
    const HeldRect want = c.want(s, old, FrameWidthMm(), FrameHeightMm());
    const HeldRect got = Outer(*view);
    EXPECT_NEAR(got.left, want.left, kNear) << c.what << ": " << Expected(got);
    EXPECT_NEAR(got.top, want.top, kNear) << c.what << ": " << Expected(got);
    EXPECT_NEAR(got.width, want.width, kNear) << c.what << ": " << Expected(got);
    EXPECT_NEAR(got.height, want.height, kNear) << c.what << ": " << Expected(got);
  }
}

TEST_F(WindowCmd, SizesBeyondTheScreenAreHeldToWhatAWindowCanTake) {
  const QSizeF s = ScreenMm();
  Window({"GKlein", "X10", "W-5000", "H0"});
  const HeldRect small = Outer(*Current());
  EXPECT_GT(small.width, 0);
  EXPECT_LE(small.width, FrameWidthMm() + 1);
  EXPECT_LE(small.height, FrameHeightMm() + 1);
  Window({"GRiesig", "W1e30", "H1e300", "X1e300"});
  const HeldRect huge = Outer(*Current());
  EXPECT_NEAR(huge.width, s.width() + FrameWidthMm(), kNear);
  EXPECT_NEAR(huge.height, s.height() + FrameHeightMm(), kNear);
  EXPECT_TRUE(Current()->Visible());
}

TEST_F(WindowCmd, EveryCommandRebuildsTheFramePartsButNotTheSystemMenuOrToolBit) {
  Window({"GRahmen"});
  auto view = Current();
  EXPECT_EQ(FrameParts(*view), kCaption);
  EXPECT_TRUE(view->Form().Style() & kSysMenu);
  Window({"GRahmen", "A", "N", "S"});
  EXPECT_EQ(FrameParts(*view), kCaption | kMaximizeBox | kMinimizeBox | kThickFrame);
  Window({"GRahmen", "#", "&"});
  EXPECT_EQ(FrameParts(*view), kCaption);
  EXPECT_FALSE(view->Form().Style() & kSysMenu);
  EXPECT_TRUE(view->Form().ExStyle() & forms::style::kExToolWindow);
  Window({"GRahmen"});
  EXPECT_FALSE(view->Form().Style() & kSysMenu);
  EXPECT_TRUE(view->Form().ExStyle() & forms::style::kExToolWindow);

  const std::vector<std::pair<std::vector<std::string>, uint32_t>> words = {
      {{"F1"}, 0},
      {{"F"}, kDlgFrame},
      {{"F0", "S"}, kDlgFrame | kThickFrame},
      {{"A", "F1"}, kMaximizeBox},
      {{"31"}, 0},
      {{"32", "N"}, kMinimizeBox},
  };
  for (const auto& [options, word] : words) {
    RunOptions("Rahmen", options);
    EXPECT_EQ(FrameParts(*view), word) << options.front();
  }
  EXPECT_EQ(view->Elliptic, 2);
  Window({"GRahmen"});
  EXPECT_EQ(view->Elliptic, 0);
  EXPECT_EQ(FrameParts(*view), kCaption);
}

TEST_F(WindowCmd, TitleAndSettingsEachCommandReEstablishes) {
  Window({" Erster Titel", "GHaupt", "T", "2", "*", "0A", "X[abstand]", "Y7"});
  auto view = Current();
  EXPECT_EQ(view->Form().Caption(), "Erster Titel");
  EXPECT_TRUE(forms::IsTopmost(view->Form()));
  EXPECT_TRUE(view->MoveDirect);
  EXPECT_TRUE(view->AutoResize());
  // The anchors keep their texts unexpanded.
  EXPECT_EQ(view->AnchorX, "[abstand]");
  EXPECT_EQ(view->AnchorY, "7");
  Window({"GHaupt"});
  EXPECT_EQ(view->Form().Caption(), "Erster Titel");
  EXPECT_FALSE(forms::IsTopmost(view->Form()));
  EXPECT_FALSE(view->MoveDirect);
  EXPECT_FALSE(view->AutoResize());
  EXPECT_TRUE(view->AnchorX.empty());
  EXPECT_TRUE(view->AnchorY.empty());
}

TEST_F(WindowCmd, WithoutANameTheCurrentOrElseTheDefaultWindowServes) {
  Window({" Ohne Namen", "W80"});
  auto standard = Current();
  ASSERT_TRUE(standard);
  EXPECT_TRUE(standard->Tag().empty());
  EXPECT_TRUE(standard->Visible());
  Window({"GZweites"});
  Window({" Weiter"});
  EXPECT_EQ(Current()->Tag(), "Zweites");
  EXPECT_EQ(Current()->Form().Caption(), "Weiter");
  // A name that expands to nothing selects nothing: the current window stays.
  Window({"G[leer]", " Leer"});
  EXPECT_EQ(Current()->Tag(), "Zweites");
  EXPECT_EQ(OpenViews().size(), 2u);
}

TEST_F(WindowCmd, MaximisedAndMinimisedActAtOnceAndAPlainCommandRestores) {
  Window({"GZustand", "X10", "W50", "M"});
  auto view = Current();
  EXPECT_EQ(forms::WindowStateOf(view->Form()), forms::winstate::kMaximized);
  Window({"GZustand", "M", "J"});
  EXPECT_EQ(forms::WindowStateOf(view->Form()), forms::winstate::kMinimized);
  Window({"GZustand"});
  EXPECT_EQ(forms::WindowStateOf(view->Form()), forms::winstate::kNormal);
}

TEST_F(WindowCmd, UClosesAfterTheOptionsBeforeItAndIgnoresThoseAfter) {
  Window({"GHaupt"});
  Window({"GKind", "4Haupt"});
  auto kind = Current();
  EXPECT_EQ(kind->IsChild, "Haupt");
  Window({"GKind", "2", "U", "*", "1"});
  EXPECT_TRUE(kind->Form().Closed());
  EXPECT_TRUE(kind->MoveDirect);
  EXPECT_FALSE(kind->AutoResize());
  EXPECT_EQ(Current()->Tag(), "Haupt");
  EXPECT_FALSE(Named("Kind"));
  // Without an owner the last remaining window becomes current.
  Window({"GAndere"});
  Window({"GDritte"});
  Window({"GDritte", "U"});
  EXPECT_EQ(Current()->Tag(), "Andere");
  Window({"GAndere", "U"});
  Window({"GHaupt", "U"});
  EXPECT_FALSE(Views().gCurrentView);
  EXPECT_TRUE(OpenViews().empty());
}

TEST_F(WindowCmd, AHiddenNewWindowIsShownByALaterCommand) {
  Window({"GVerborgen", "1"});
  auto view = Current();
  EXPECT_FALSE(view->Visible());
  Window({"GVerborgen", "W40"});
  EXPECT_TRUE(view->Visible());
  // Focus on a hidden window fails, after everything else was done.
  Window({"GVerborgen", "1", "C", "W50"});
  EXPECT_FALSE(view->Visible());
  EXPECT_NEAR(Outer(*view).width, 50, kNear);
}

TEST_F(WindowCmd, OwnerAndChildWindows) {
  Window({"GHaupt", "X20", "Y20", "W150", "H100"});
  auto haupt = Current();
  Window({"GBesitzt", "4haupt", "W40"});
  auto owned = Current();
  EXPECT_EQ(owned->IsChild, "haupt");
  ASSERT_TRUE(owned->Form().Widget()->windowHandle());
  EXPECT_EQ(owned->Form().Widget()->windowHandle()->transientParent(),
            haupt->Form().Widget()->windowHandle());
  Window({"GInnen", "4Haupt", "7", "X30", "Y40", "W40", "H20"});
  auto inner = Current();
  QWidget* innerWidget = inner->Form().Widget();
  EXPECT_FALSE(innerWidget->isWindow());
  EXPECT_EQ(innerWidget->parentWidget(), haupt->Form().Widget());
  EXPECT_TRUE(inner->Visible());
  // An owner that is hidden or missing gives no owner: an ordinary window.
  Window({"GVersteckt", "1"});
  Window({"GOhne", "4Versteckt"});
  EXPECT_TRUE(Current()->IsChild.empty());
  EXPECT_TRUE(Current()->Visible());
  Window({"GNiemandes", "4Niemand"});
  EXPECT_TRUE(Current()->IsChild.empty());
  EXPECT_TRUE(Current()->Visible());
  // Closing the owner closes the windows whose owner name is its name exactly:
  // the child leaves it as a window of its own first, so it does not go with
  // the owner's widget. The owned window, named in other letters, stays.
  Window({"GHaupt", "U"});
  EXPECT_TRUE(PumpUntil([&] { return inner->Form().Closed(); }));
  EXPECT_FALSE(Named("Innen"));
  EXPECT_FALSE(owned->Form().Closed());
  EXPECT_TRUE(owned->Visible());
}

TEST_F(WindowCmd, AModalWindowWaitsUntilATimerHidesOrClosesIt) {
  bool closed = false;
  QTimer::singleShot(50, [&] {
    closed = true;
    Window({"GDialog", "U"});
  });
  Window({"GDialog", "Q"});
  EXPECT_TRUE(closed);
  EXPECT_FALSE(Named("Dialog"));

  bool hidden = false;
  QTimer::singleShot(50, [&] {
    hidden = true;
    Window({"GFrage", "1"});
  });
  Window({"GFrage", "W40", "Q"});
  EXPECT_TRUE(hidden);
  auto view = Named("Frage");
  ASSERT_TRUE(view);
  EXPECT_FALSE(view->Visible());
  // Shown again without "Q" it is no longer modal.
  Window({"GFrage"});
  EXPECT_TRUE(view->Visible());
  EXPECT_EQ(view->Form().Widget()->windowModality(), Qt::NonModal);
}

TEST_F(WindowCmd, AModalWindowClosedByItsOwnLabelEndsTheWait) {
  StartRun();
  AddRoutine("Anzeige(Dialog)_Klick");
  OnWork("Anzeige(Dialog)_Klick", [] { Window({"GDialog", "U"}); });
  QTimer::singleShot(50, [] {
    if (auto view = Named("Dialog")) {
      QTest::mouseClick(view->Form().Widget(), Qt::LeftButton, {}, QPoint(10, 10));
    }
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { Window({"GDialog", "U"}); });
  watchdog.start(5000);
  Window({"GDialog", "W60", "H40", "Q"});
  EXPECT_TRUE(watchdog.isActive());
  EXPECT_EQ(ran_, std::vector<std::string>{"Anzeige(Dialog)_Klick"});
  EXPECT_FALSE(Named("Dialog"));
}

TEST_F(WindowCmd, TransparencyIsHeldToOpaqueAndInvisible) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"50", 128}, {"150", 0}, {"-5", 255}, {"100", 0}, {"0", 255}};
  for (const auto& [percent, alpha] : cases) {
    Window({"GGlas", "5" + percent});
    EXPECT_EQ(forms::WindowAlpha(Current()->Form()), alpha) << percent;
  }
  Window({"GGlas", "6"});
  EXPECT_FALSE(forms::ShowsInTaskbar(Current()->Form()));
}

TEST_F(WindowCmd, GradientOnlyAfterVAndTheOtherWayWithO) {
  const auto drawing = [](const F_View& view) { return view.Form().Widget()->Image(); };
  const auto light = [](QRgb pixel) { return qRed(pixel) + qGreen(pixel) + qBlue(pixel); };
  Window({"GVerlauf", "W60", "H40", "B$&HFFFFFF", "R0", "O"});
  auto view = Current();
  EXPECT_EQ(qAlpha(drawing(*view).pixel(5, 5)), 0);  // "O" without "V" draws nothing
  Window({"GVerlauf", "V"});
  QImage image = drawing(*view);
  const int w = view->Form().Widget()->width();
  const int h = view->Form().Widget()->height();
  EXPECT_GT(light(image.pixel(w / 2, 2)), light(image.pixel(w / 2, h - 3)));
  EXPECT_EQ(image.pixel(2, h / 2), image.pixel(w - 3, h / 2));
  Window({"GVerlauf", "L", "V", "O"});
  image = drawing(*view);
  EXPECT_GT(light(image.pixel(2, h / 2)), light(image.pixel(w - 3, h / 2)));
  EXPECT_EQ(image.pixel(w / 2, 2), image.pixel(w / 2, h - 3));
}

class WindowPictures : public WindowCmd {
 protected:
  // 40 x 30 pixels: white with a blue square in the middle.
  std::string WritePicture() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(QRect(10, 5, 20, 20), Qt::blue);
    const std::string path = tree_.Path() + "/bild.png";
    image.save(QString::fromStdString(path), "PNG");
    return path;
  }
};

TEST_F(WindowPictures, ABackgroundPictureIsShownTiledStretchedOrCutToItsShape) {
  const std::string picture = WritePicture();
  Window({"GBild", "W60", "H40", "P" + picture});
  auto view = Current();
  forms::Surface* window = view->Form().Widget();
  ASSERT_FALSE(window->Background().isNull());
  EXPECT_EQ(window->Background().size(), QSize(40, 30));
  // Tiled: the picture again beside itself.
  Window({"GBild", "K"});
  EXPECT_EQ(window->Image().pixel(40 + 15, 10), qRgb(0, 0, 255));
  // Stretched over the whole inner area: the square's middle moves to the
  // window's middle.
  Window({"GBild", "L", "P" + picture, "0P"});
  const QImage stretched = window->Background();
  EXPECT_EQ(stretched.size().boundedTo(window->size()), window->size());
  EXPECT_EQ(stretched.pixel(window->width() / 2, window->height() / 2), qRgb(0, 0, 255));
  EXPECT_EQ(stretched.pixel(2, 2), qRgb(255, 255, 255));
  // The shape: the white around the square is cut away ("0S0"), or only the
  // white is kept ("0S1"); the picture goes. The window keeps the held size; the
  // region lies over its client area.
  Window({"GBild", "P" + picture, "R$&HFFFFFF", "0S0"});
  EXPECT_TRUE(window->Background().isNull());
  EXPECT_TRUE(window->mask().contains(QPoint(15, 10)));
  EXPECT_FALSE(window->mask().contains(QPoint(2, 2)));
  Window({"GBild", "P" + picture, "R$&HFFFFFF", "0S1"});
  EXPECT_FALSE(window->mask().contains(QPoint(15, 10)));
  EXPECT_TRUE(window->mask().contains(QPoint(2, 2)));
  Window({"GBild", "0S2"});
  EXPECT_TRUE(window->mask().isEmpty());
  // Without a background picture "0S0" does nothing.
  Window({"GOhneBild", "0S0"});
  EXPECT_TRUE(Current()->Form().Widget()->mask().isEmpty());
}

TEST_F(WindowPictures, APictureThatDoesNotLoadTakesTheImageErrorRoadAndTheCommandGoesOn) {
  StartRun();
  CurrentScript().ImageError = 0;
  Answer({"Ignorieren"});
  Window({"GBild", "Pfehlt.png", "W70"});
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Ung\xC3\xBCltiges Bild");
  auto view = Current();
  EXPECT_TRUE(view->Visible());
  EXPECT_NEAR(Outer(*view).width, 70, kNear);
  EXPECT_TRUE(view->Form().Widget()->Background().isNull());
}

TEST_F(WindowCmd, IconsDefaultToTheProgramsAndDashTakesThemAway) {
  Window({"GSymbol"});
  EXPECT_FALSE(Current()->Form().Widget()->windowIcon().isNull());
  Window({"GSymbol", "I-"});
  EXPECT_TRUE(Current()->Form().Widget()->windowIcon().isNull());
  Window({"GSymbol"});
  EXPECT_FALSE(Current()->Form().Widget()->windowIcon().isNull());
}

TEST_F(WindowCmd, DPrintsTheWindowsImageIntoThePdfPrinter) {
  SKIP_PRINTING_IN_SANITIZED_BUILD();
  const QString pdf = QString::fromStdString(tree_.Path() + "/fenster.pdf");
  SetPrinterOutputFile(pdf);
  Window({"GDruck", "W60", "H40", "B12", "D"});
  SetPrinterOutputFile({});
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_TRUE(bytes.contains("/Subtype /Image"));
  EXPECT_EQ(bytes.count("/Type /Page\n"), 1);
}

TEST_F(WindowCmd, AHundredWindowsOpenedAndClosedLeaveNothingBehind) {
  Window({"GVorher"});
  Window({"GVorher", "U"});
  Pump();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const size_t widgets = QApplication::allWidgets().size();
  for (int i = 0; i < 100; ++i) {
    const std::string name = "GSchleife" + std::to_string(i);
    Window({name, "W50", "H30", "B3"});
    Window({name, "U"});
  }
  Pump();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Views().gViews.empty());
  EXPECT_FALSE(Views().gCurrentView);
  EXPECT_TRUE(forms::Handles().forms.empty());
  EXPECT_TRUE(forms::Handles().controls.empty());
  EXPECT_EQ(QApplication::allWidgets().size(), widgets);
}

}  // namespace
}  // namespace qz::test
