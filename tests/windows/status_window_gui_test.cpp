// The status window on the offscreen platform: the percent bar's two looks and
// its bounds, the status command's options that the log does not show (the bar
// style, place and width, the Cancel button), and what Cancel does to a run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

#include "model/script/command_numbers.h"
#include "model/variables/var_context.h"
#include "support/view_fixture.h"
#include "window_commands/status_cmd/status_window_cmd.h"
#include "windows/forms/form_units.h"
#include "windows/status/percent_bar.h"
#include "windows/status/status_service.h"
#include "windows/status/status_window.h"

namespace qz::test {
namespace {

constexpr QRgb kBackground = 0xFFFFFFFF;
constexpr int32_t kBarRed = 255;

TEST(PercentBarValue, StaysInsideZeroAndTheMaximum) {
  const struct {
    int16_t value;
    double maximum;
    int16_t shown;
  } cases[] = {{50, 100, 50}, {-5, 100, 0}, {150, 100, 100}, {150, 200, 150},
               {7, 2.6, 3},   {30, 0, 30},  {300, -1, 100},  {32767, 1e9, 32767}};
  for (const auto& c : cases) {
    EXPECT_EQ(ClampedBarValue(c.value, c.maximum), c.shown) << c.value << " of " << c.maximum;
  }
}

TEST(PercentBarDrawing, SegmentsSplitEveryFiveUnitsAndTheRestStaysEmpty) {
  QImage picture(100, 10, QImage::Format_RGB32);
  EXPECT_EQ(DrawPercentBar(picture, kBackground, 42, false, 100, kBarRed), 42);
  const QRgb red = qRgb(255, 0, 0);
  for (int x = 0; x < 100; ++x) {
    const bool divider = x > 0 && x % 5 == 0;
    const QRgb expected = x < 42 && !divider ? red : kBackground;
    EXPECT_EQ(picture.pixel(x, 5), expected) << "x " << x;
  }
}

TEST(PercentBarDrawing, AGradientRunsFromTheColourToTheWindowColourInBands) {
  QImage picture(320, 10, QImage::Format_RGB32);
  DrawPercentBar(picture, kBackground, 100, true, 100, kBarRed);
  std::set<QRgb> bands;
  for (int x = 0; x < 320; ++x) bands.insert(picture.pixel(x, 5));
  EXPECT_GE(bands.size(), 16u);
  EXPECT_LE(bands.size(), 33u);
  EXPECT_GT(qRed(picture.pixel(0, 5)), 200);
  EXPECT_LT(qGreen(picture.pixel(0, 5)), 60);
  EXPECT_GT(qGreen(picture.pixel(319, 5)), qGreen(picture.pixel(0, 5)));
}

TEST(PercentBarDrawing, NothingIsFilledAtZeroAndThePictureMayBeEmpty) {
  QImage picture(50, 8, QImage::Format_RGB32);
  DrawPercentBar(picture, kBackground, 0, false, 100, kBarRed);
  for (int x = 0; x < 50; ++x) EXPECT_EQ(picture.pixel(x, 4), kBackground);
  QImage none;
  EXPECT_EQ(DrawPercentBar(none, kBackground, 20, true, 100, kBarRed), 20);
}

class StatusWindowTest : public ViewFixture {
 protected:
  ~StatusWindowTest() override { UnloadStatusWindow(); }

  static void Status(std::initializer_list<std::string> options) {
    clScriptLine line;
    line.Command = kStatusWindowCommand;
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    StatusWindowCmd(line);
  }
  static StatusWindow& Window() { return LoadedStatusWindow(); }
  // Pixels of the bar's picture that show the background (the dividers and the
  // empty rest) within the first `columns`.
  static int BackgroundColumns(int columns) {
    const QImage& picture = Window().Bar().Picture();
    const QRgb background = Window().Bar().palette().color(QPalette::Window).rgb();
    int count = 0;
    for (int x = 0; x < columns && x < picture.width(); ++x) {
      if (picture.pixel(x, picture.height() / 2) == background) ++count;
    }
    return count;
  }
};

TEST_F(StatusWindowTest, VBeforePGivesAGradientAndAfterItASegmentedBar) {
  Status({" Gradient", "V", "P60"});
  const int filled = Window().Bar().Picture().width() * 6 / 10;
  EXPECT_EQ(BackgroundColumns(filled - 2), 0);
  Status({"P60", "V"});
  EXPECT_GE(BackgroundColumns(filled - 2), 10);
  EXPECT_EQ(Window().Bar().Value(), 60);
}

TEST_F(StatusWindowTest, OptionsPlaceAndSizeTheWindow) {
  Status({" Text", "W10"});
  EXPECT_EQ(Window().width(), forms::TwipsToPxX(2800));
  Status({"W1E12"});
  EXPECT_EQ(Window().width(), 32767);
  Status({"W100"});
  EXPECT_EQ(Window().width(), forms::TwipsToPxX(100 * 56.692913));
  Status({"X20", "Y30"});
  EXPECT_EQ(Window().pos(),
            QPoint(forms::TwipsToPxX(20 * 56.692913), forms::TwipsToPxY(30 * 56.692913)));
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().Caption(), "Status");
  EXPECT_TRUE(Window().CancelEnabled());
  Status({"N", "CBitte warten", "T"});
  EXPECT_FALSE(Window().CancelEnabled());
  EXPECT_EQ(Window().Caption(), "Bitte warten");
  // The button stays disabled until the window is loaded anew.
  Status({"P5"});
  EXPECT_FALSE(Window().CancelEnabled());
  Status({"U"});
  EXPECT_FALSE(StatusWindowLoaded());
  Status({"P5"});
  EXPECT_TRUE(Window().CancelEnabled());
}

TEST_F(StatusWindowTest, INamesTheScriptWindowThatOwnsItWhenShown) {
  const std::shared_ptr<F_View> owner = NewView("Fenster");
  Status({" Text", "IFenster"});
  ASSERT_NE(Window().windowHandle(), nullptr);
  EXPECT_EQ(Window().windowHandle()->transientParent(), owner->Form().Widget()->windowHandle());
  // Shown again without a window of that name: no owner.
  Status({"S", "IKeinFenster"});
  EXPECT_EQ(Window().windowHandle()->transientParent(), nullptr);
  EXPECT_TRUE(Window().isVisible());
}

// The labels of the window whose tooltip is the text.
int LabelsWithTip(const QWidget& window, const QString& tip) {
  int count = 0;
  for (const QLabel* label : window.findChildren<QLabel*>()) count += label->toolTip() == tip;
  return count;
}

TEST_F(StatusWindowTest, TheStatusLineIsAlsoItsTooltip) {
  Status({" Text", "FKopiere a.txt"});
  EXPECT_EQ(Window().StatusLine(), "Kopiere a.txt");
  EXPECT_EQ(LabelsWithTip(Window(), "Kopiere a.txt"), 1);
  // "~~" leaves the line as the command cleared it, and its tooltip as it was.
  Status({"F~~"});
  EXPECT_EQ(Window().StatusLine(), "");
  EXPECT_EQ(LabelsWithTip(Window(), "Kopiere a.txt"), 1);
  Status({"P20"});
  EXPECT_EQ(LabelsWithTip(Window(), "20 %"), 1);
}

TEST_F(StatusWindowTest, CancelRunsTheLabelAndEndsTheProgramUnlessTheScriptObjects) {
  const struct {
    const char* name;
    bool mark;
    bool labelKeepsRunning;
    bool ends;
  } cases[] = {
      {"plain", false, false, true},
      {"R", true, false, false},
      {"label objects", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UnloadStatusWindow();
    Restart();
    RegisterWindows();
    AddRoutine("Status_Abbruch");
    if (c.labelKeepsRunning) {
      OnWork("Status_Abbruch",
             [] { CurrentScript().Variables->SetVar("Status_KeinAbbruch", "1"); });
    }
    StartRun();
    Status({" Arbeite", c.mark ? "R" : "P1"});
    std::optional<int> exitCode;
    try {
      // The button's own click: the end of the program leaves as an exception
      // here, which a mouse event's delivery would not survive cleanly (the X11
      // test clicks with the real mouse).
      Window().CancelButton().click();
    } catch (const ProgramEnded& end) {
      exitCode = end.exitCode;
    }
    EXPECT_EQ(ran_, std::vector<std::string>{"Status_Abbruch"});
    EXPECT_EQ(exitCode.has_value(), c.ends);
    if (c.ends) {
      EXPECT_EQ(qz::Run().gEndReason, 1);
      continue;
    }
    EXPECT_EQ(CurrentScript().Variables->GetVar("Status_KeinAbbruch"), "0");
  }
}

TEST_F(StatusWindowTest, ASecondCancelDuringTheLabelAndACancelWithoutARunDoNothing) {
  AddRoutine("Status_Abbruch");
  OnWork("Status_Abbruch", [] {
    CurrentScript().Variables->SetVar("Status_KeinAbbruch", "1");
    QTest::keyClick(&Window(), Qt::Key_Escape);
  });
  StartRun();
  Status({" Arbeite"});
  QTest::keyClick(&Window(), Qt::Key_Escape);
  EXPECT_EQ(ran_, std::vector<std::string>{"Status_Abbruch"});

  qz::Run().gRunning = false;
  QTest::mouseClick(&Window().CancelButton(), Qt::LeftButton);
  qz::Run().gRunning = true;
  // The press without a run left the guard set: the button does nothing more.
  QTest::mouseClick(&Window().CancelButton(), Qt::LeftButton);
  EXPECT_EQ(ran_, std::vector<std::string>{"Status_Abbruch"});
}

}  // namespace
}  // namespace qz::test
