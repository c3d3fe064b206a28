// The drawing command on the offscreen platform: lines of command 15 draw on a
// real script window, and the pixels of its kept image are checked against the
// pixel rules (millimetres times pixels per millimetre, halves to even; right
// and bottom edges outside the box; pies one pixel larger).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/expressions/units.h"
#include "media/drawing_cmd/draw_cmd.h"
#include "media/drawing_cmd/draw_picture.h"
#include "media/drawing_cmd/register_drawing.h"
#include "model/script/script_context.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "pictures/drawing/draw_edge.h"
#include "pictures/drawing/gradient.h"
#include "pictures/picture.h"
#include "pictures/scratch_box.h"
#include "platform/system_colors.h"
#include "platform/text/number.h"
#include "support/script_lines.h"
#include "support/view_fixture.h"
#include "window_commands/element_cmd/element_cmd.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/forms/surface.h"

namespace qz::test {
namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kNothing = -1;  // a pixel nothing was drawn on

// Pixels per millimetre at the tests' 96 dpi, as 32-bit floats.
const float kPx = static_cast<float>(kTwipsPerMm / 15);

int Px(float mm) { return static_cast<int>(std::nearbyint(mm * kPx)); }

std::string Hex(int32_t colour) { return "$" + FormatNumber(colour); }

class DrawCommand : public ViewFixture {
 protected:
  DrawCommand() {
    RegisterDrawing();
    StartRun();
    view_ = NewView("Haupt");
    view_->Form().SetInnerMm(100, 80);
    Views().gCurrentView = view_;
    Pump();
  }

  static void Draw(std::initializer_list<std::string> options) {
    clScriptLine line;
    line.Serialized(Line("15", options));
    DrawCmd(line);
  }
  static void Element(std::initializer_list<std::string> options) {
    clScriptLine line;
    line.Serialized(Line("38", options));
    ElementCmd(line);
  }

  forms::Surface& Surface() const { return *view_->Form().Widget(); }
  const QImage& Image() const { return Surface().Image(); }
  // The colour drawn at a pixel; kNothing where the drawing is still empty.
  int32_t At(int x, int y) const {
    const QRgb pixel = Image().pixel(x, y);
    return qAlpha(pixel) == 0 ? kNothing : PixelToColor(pixel);
  }
  int32_t AtMm(float x, float y) const { return At(Px(x), Px(y)); }
  // The rectangle around every pixel that was drawn on.
  QRect Ink() const {
    QRect ink;
    const QImage& image = Image();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) != 0) ink |= QRect(x, y, 1, 1);
      }
    }
    return ink;
  }
  void Clear() const { Surface().Cls(); }
  // True when the colour was drawn at the pixel or one of its eight neighbours:
  // Qt's outlines may leave out a corner pixel of a polygon.
  bool NearInk(QPoint pixel, int32_t colour) const {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const QPoint near = pixel + QPoint(dx, dy);
        if (Image().rect().contains(near) && At(near.x(), near.y()) == colour) return true;
      }
    }
    return false;
  }

  std::shared_ptr<F_View> view_;
};

TEST_F(DrawCommand, RectanglesLeaveOutTheRightAndBottomEdge) {
  const struct {
    float x, y, w, h;
  } cases[] = {{10, 10, 20, 10}, {0, 0, 5, 5}, {3.3f, 7.9f, 12.6f, 30.1f}, {50, 40, 0.5f, 0.5f}};
  for (const auto& c : cases) {
    Clear();
    Draw({"X" + FormatNumber(c.x), "Y" + FormatNumber(c.y), "W" + FormatNumber(c.w),
          "H" + FormatNumber(c.h), "C" + Hex(kRed), "R"});
    const int right = static_cast<int>(std::nearbyint((c.x + c.w - 1 / kPx) * kPx));
    const int bottom = static_cast<int>(std::nearbyint((c.y + c.h - 1 / kPx) * kPx));
    EXPECT_EQ(Ink(), QRect(QPoint(Px(c.x), Px(c.y)), QPoint(right, bottom))) << c.x;
    EXPECT_EQ(At(Px(c.x), Px(c.y)), kRed);
    EXPECT_EQ(At(right, bottom), kRed);
    if (right - Px(c.x) > 1 && bottom - Px(c.y) > 1) {
      EXPECT_EQ(At(Px(c.x) + 1, Px(c.y) + 1), kNothing) << "transparent fill";
    }
  }
}

TEST_F(DrawCommand, FillStylesFillTheRectangleOrLeaveItOpen) {
  Draw({"X10", "Y10", "W20", "H20", "C" + Hex(kBlue), "F", "R"});
  EXPECT_EQ(AtMm(20, 20), kBlue);
  Clear();
  Draw({"X10", "Y10", "W20", "H20", "C" + Hex(kBlue), "F1", "R"});
  EXPECT_EQ(AtMm(20, 20), kNothing);
  Clear();
  Draw({"X10", "Y10", "W20", "H20", "C" + Hex(kBlue), "F2", "R"});  // horizontal lines
  int filledRows = 0;
  for (int y = Px(10) + 1; y < Px(30) - 1; ++y) filledRows += At(Px(20), y) == kBlue;
  EXPECT_GT(filledRows, 0);
  EXPECT_LT(filledRows, Px(30) - Px(10) - 2);
  Clear();
  Draw({"X10", "Y10", "W20", "H20", "C" + Hex(kBlue), "F9", "R"});  // invalid: solid stays
  EXPECT_EQ(AtMm(20, 20), kBlue);
}

TEST_F(DrawCommand, EllipseFitsItsBoxAndPiesTakeOnePixelMore) {
  Draw({"X10", "Y10", "W40", "H20", "C" + Hex(kRed), "E"});
  EXPECT_EQ(Ink(), QRect(QPoint(Px(10), Px(10)), QPoint(Px(50) - 1, Px(30) - 1)));
  Clear();
  Draw({"X10", "Y10", "W40", "H20", "10.4", "20", "C" + Hex(kRed), "E"});  // A1 rounds to 0
  EXPECT_EQ(Ink(), QRect(QPoint(Px(10), Px(10)), QPoint(Px(50) - 1, Px(30) - 1)));
  Clear();
  // The right half: its box is one pixel larger; curves are rasterized by Qt,
  // whose arcs may stop a pixel short of the box's far edge.
  Draw({"X10", "Y10", "W40", "H40", "10", "2180", "C" + Hex(kRed), "E"});
  const int right = static_cast<int>(std::nearbyint(50 * kPx + 1)) - 1;
  EXPECT_NEAR(Ink().right(), right, 1);
  EXPECT_NEAR(Ink().bottom(), right, 1);
  EXPECT_EQ(Ink().top(), Px(10));
}

TEST_F(DrawCommand, PiesRunClockwiseFromTheFirstAngleToTheSecond) {
  // Points a little inside each quarter of a filled circle around (30, 30).
  const struct {
    const char* a1;
    const char* a2;
    bool upperRight, lowerRight, lowerLeft, upperLeft;
  } cases[] = {
      {"0", "90", true, false, false, false},     {"90", "180", false, true, false, false},
      {"180", "270", false, false, true, false},  {"270", "360", false, false, false, true},
      {"0", "180", true, true, false, false},     {"270", "90", true, false, false, true},
      {"-90", "-180", false, true, false, false},
  };
  for (const auto& c : cases) {
    Clear();
    Draw({"X10", "Y10", "W40", "H40", std::string("1") + c.a1, std::string("2") + c.a2, "F",
          "C" + Hex(kGreen), "E"});
    const std::string label = std::string(c.a1) + " " + c.a2;
    EXPECT_EQ(AtMm(38, 22) == kGreen, c.upperRight) << label;
    EXPECT_EQ(AtMm(38, 38) == kGreen, c.lowerRight) << label;
    EXPECT_EQ(AtMm(22, 38) == kGreen, c.lowerLeft) << label;
    EXPECT_EQ(AtMm(22, 22) == kGreen, c.upperLeft) << label;
  }
}

TEST_F(DrawCommand, AChordCutsTheCornerAtTheCentreOff) {
  Draw({"X10", "Y10", "W40", "H40", "10", "290", "F", "C" + Hex(kRed), "E"});
  EXPECT_EQ(AtMm(31, 29), kRed) << "the pie reaches the centre";
  Clear();
  Draw({"X10", "Y10", "W40", "H40", "10", "290", "F", "4", "C" + Hex(kRed), "E"});
  EXPECT_EQ(AtMm(31, 29), kNothing) << "the chord does not";
  EXPECT_EQ(AtMm(45, 17), kRed) << "near the arc";
}

TEST_F(DrawCommand, GradientModesFollowTheOptionNumberInBandsOfFour) {
  const struct {
    const char* option;
    int16_t flags;
    bool withM;
  } cases[] = {{"12", 0, true}, {"15", 0, true}, {"16", 1, true},  {"20", 2, true},
               {"24", 3, true}, {"28", 0, true}, {"12", 0, false}, {"19.4", 1, true}};
  for (const auto& c : cases) {
    Clear();
    if (c.withM) {
      Draw({"X5", "Y5", "W40", "H30", "C" + Hex(kRed), "M" + Hex(kBlue),
            std::string("3") + c.option});
    } else {
      Draw({"X5", "Y5", "W40", "H30", "C" + Hex(kRed), std::string("3") + c.option});
    }
    QImage expected(Image().size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    FillGradient(expected, c.flags, kRed, c.withM ? kBlue : 0, 5 * kPx, 5 * kPx, 40 * kPx, 30 * kPx,
                 128);
    EXPECT_EQ(Image(), expected) << c.option;
  }
}

// Option 3 below 12 draws edges; the types 12 to 15 are drawn directly, as the
// option takes those numbers for gradients.
TEST_F(DrawCommand, EdgeTypesDrawTheirRingsInTheSystemColours) {
  for (int type = 1; type <= 15; ++type) {
    Clear();
    if (type < 12) {
      Draw({"X10", "Y10", "W20", "H20", "3" + FormatNumber(type)});
    } else {
      QPainter painter(&Surface().Image());
      DrawEdge(painter, QRect(QPoint(Px(10), Px(10)), QPoint(Px(30) - 1, Px(30) - 1)), type);
    }
    const int left = Px(10);
    const int right = Px(30) - 1;
    const auto outer = EdgeRing(type, false);
    const auto inner = EdgeRing(type, true);
    EXPECT_EQ(At(left, left + 5), outer ? GetSysColor(outer->topLeft) : kNothing) << type;
    EXPECT_EQ(At(right, left + 5), outer ? GetSysColor(outer->bottomRight) : kNothing) << type;
    EXPECT_EQ(At(left + 1, left + 5), inner ? GetSysColor(inner->topLeft) : kNothing) << type;
    EXPECT_EQ(At(right - 1, left + 5), inner ? GetSysColor(inner->bottomRight) : kNothing) << type;
    EXPECT_EQ(At(left + 5, left + 5), kNothing) << type;
  }
}

TEST_F(DrawCommand, LinesAndPointsMoveTheDrawingPosition) {
  Draw({"X10", "Y20", "W30", "H0", "C" + Hex(kRed), "L"});
  for (int x = Px(10); x <= Px(40); ++x) EXPECT_EQ(At(x, Px(20)), kRed) << x;
  EXPECT_FLOAT_EQ(Surface().CurrentX(), 40);
  Draw({"X50", "Y50", "C" + Hex(kGreen), "L"});
  EXPECT_EQ(Ink(), QRect(QPoint(Px(10), Px(20)), QPoint(Px(50), Px(50))));
  EXPECT_EQ(AtMm(50, 50), kGreen);
  // The next line starts where the last one ended.
  Draw({"C" + Hex(kBlue), "W5", "L"});
  EXPECT_EQ(AtMm(53, 50), kBlue);
}

TEST_F(DrawCommand, PolygonListsGivePointsInTheirOrder) {
  // Points (X, Y), (W, H), then the pairs of the lists up to the shorter one.
  Draw({"X5", "Y5", "W40", "H5", "110;20;30", "25;15", "C" + Hex(kRed), "6"});
  for (const QPoint& corner : {QPoint(Px(5), Px(5)), QPoint(Px(40), Px(5)), QPoint(Px(10), Px(5)),
                               QPoint(Px(20), Px(15))}) {
    EXPECT_TRUE(NearInk(corner, kRed)) << corner.x() << "," << corner.y();
  }
  EXPECT_EQ(Ink().bottom(), Px(15));
  Clear();
  // Negative coordinates count from the far edges unless N came first.
  Draw({"X-10", "Y5", "W-30", "H30", "15", "2-5", "C" + Hex(kGreen), "F", "6"});
  const int width = Px(static_cast<float>(view_->ScaleWidth()));
  const int height = Px(static_cast<float>(view_->ScaleHeight()));
  EXPECT_TRUE(NearInk({width + Px(-10), Px(5)}, kGreen));
  EXPECT_TRUE(NearInk({width + Px(-30), Px(30)}, kGreen));
  EXPECT_TRUE(NearInk({Px(5), height + Px(-5)}, kGreen));
  Clear();
  Draw({"N", "X-10", "Y5", "W30", "H30", "15", "25", "C" + Hex(kGreen), "6"});
  EXPECT_EQ(Ink().left(), 0);
  EXPECT_EQ(Ink().top(), Px(5));
}

TEST_F(DrawCommand, FloodFillStopsAtTheBorderAndKeepsTheFoundColour) {
  Draw({"X10", "Y10", "W30", "H20", "C" + Hex(kRed), "R"});
  Draw({"X20", "Y20", "C" + Hex(kBlue), "6", "X50", "Y50", "W10", "H10", "F", "E"});
  EXPECT_EQ(AtMm(20, 20), kBlue);
  EXPECT_EQ(AtMm(11, 11), kBlue);
  EXPECT_EQ(AtMm(10, 15), kRed) << "the border stays";
  EXPECT_EQ(AtMm(5, 5), Surface().BackColor()) << "outside: the seen colour, unfilled";
  EXPECT_NE(AtMm(5, 5), kBlue);
  // The ellipse took the colour found at the fill's point (the back colour).
  EXPECT_EQ(AtMm(55, 55), Surface().BackColor());
  // Off the surface: nothing found, nothing filled.
  const QImage before = Image();
  Draw({"N", "X-500", "Y-500", "C" + Hex(kGreen), "6"});
  Draw({"X500", "Y500", "C" + Hex(kGreen), "6"});
  EXPECT_EQ(Image(), before);
}

TEST_F(DrawCommand, XorTwiceLeavesTheWindowAsItWas) {
  Draw({"X10", "Y10", "W30", "H20", "C" + Hex(kGreen), "F", "R"});
  const QImage before = Surface().grab().toImage();
  const int32_t back = Surface().BackColor();
  Draw({"7", "X5", "Y5", "W50", "H50", "C" + Hex(kRed), "F", "R"});
  EXPECT_EQ(AtMm(20, 20), kGreen ^ kRed);
  EXPECT_EQ(AtMm(50, 50), back ^ kRed);
  EXPECT_EQ(AtMm(5, 5), back ^ kRed) << "the outline over the fill is combined once";
  EXPECT_EQ(AtMm(5, 30), back ^ kRed);
  EXPECT_EQ(At(Px(5) - 1, Px(5) - 1), back) << "made opaque beside the figure, unchanged";
  Draw({"7", "X5", "Y5", "W50", "H50", "C" + Hex(kRed), "F", "R"});
  EXPECT_EQ(Surface().grab().toImage(), before);
  // The end step put the pen back: the next figure copies.
  Draw({"X5", "Y5", "W5", "H5", "C" + Hex(kRed), "F", "R"});
  EXPECT_EQ(AtMm(7, 7), kRed);
}

TEST_F(DrawCommand, DashedStylesOnlyAtWidthOne) {
  const struct {
    const char* width;
    const char* style;
    bool gaps;
  } cases[] = {{"1", "0", false}, {"1", "1", true},  {"1", "2", true}, {"1", "3", true},
               {"1", "4", true},  {"3", "1", false}, {"2", "2", false}};
  for (const auto& c : cases) {
    Clear();
    Draw({std::string("D") + c.width, std::string("G") + c.style, "X5", "Y20", "W60", "H0",
          "C" + Hex(kRed), "L"});
    int gaps = 0;
    for (int x = Px(5); x <= Px(65); ++x) gaps += At(x, Px(20)) != kRed;
    EXPECT_EQ(gaps > 0, c.gaps) << c.width << " " << c.style;
  }
  Clear();
  Draw({"G5", "X5", "Y20", "W60", "H0", "C" + Hex(kRed), "L"});  // invisible
  EXPECT_TRUE(Ink().isEmpty());
}

TEST_F(DrawCommand, StyleSixKeepsWidePensInsideTheBox) {
  const QRect box(QPoint(Px(10), Px(10)), QPoint(Px(40) - 1, Px(30) - 1));
  const struct {
    const char* option;
    bool inside;
  } cases[] = {{"R", true}, {"E", true}, {"8 4", true}, {"R", false}, {"E", false}};
  for (const auto& c : cases) {
    for (const char* width : {"D5", "D6"}) {
      Clear();
      Draw({width, c.inside ? "G6" : "G0", "X10", "Y10", "W30", "H20", "C" + Hex(kRed),
            c.option[0] == '8' ? c.option : "X10", c.option[0] == '8' ? "R" : c.option});
      const QRect ink = Ink();
      EXPECT_EQ(box.contains(ink), c.inside) << c.option << " " << width;
      // Inside, the pen's outer edge lies on the box's edge; centred, beyond it.
      if (c.inside) {
        EXPECT_NEAR(ink.left(), box.left(), 1) << c.option << " " << width;
      } else {
        EXPECT_LE(ink.left(), box.left() - 2) << c.option << " " << width;
      }
    }
  }
}

TEST_F(DrawCommand, NegativePositionsAndSizesCountFromTheFarEdge) {
  const double width = view_->ScaleWidth();
  const double height = view_->ScaleHeight();
  const struct {
    std::vector<std::string> options;
    double x, y, w;
  } cases[] = {
      {{"X-20", "Y10", "W5", "H5"}, width - 20, 10, 5},
      {{"N", "X-20", "Y10", "W25", "H5"}, -20, 10, 25},
      {{"X30", "Y10", "W-10", "H5"}, 30, 10, width - 10 - 30},
      {{"X30", "Y-10", "W-10", "H5"}, 30, height - 10, width - 10 - 30},
      {{"W-10", "X30", "Y10", "H5"}, 30, 10, width - 10},  // W with the X reached so far (0)
  };
  for (const auto& c : cases) {
    Clear();
    clScriptLine line;
    std::string text = Line("15", {"C" + Hex(kRed), "F"});
    for (const std::string& option : c.options) text += "\t" + option;
    line.Serialized(text + "\tR");
    DrawCmd(line);
    const QRect ink = Ink();
    EXPECT_EQ(ink.left(), std::max(0, Px(static_cast<float>(c.x)))) << c.options[0];
    EXPECT_EQ(ink.top(), Px(static_cast<float>(c.y))) << c.options[0];
    const int right = static_cast<int>(std::nearbyint((float(c.x) + float(c.w) - 1 / kPx) * kPx));
    EXPECT_EQ(ink.right(), std::min(right, Image().width() - 1)) << c.options[0];
  }
}

TEST_F(DrawCommand, OptionSixAnywhereKeepsNegativeSizes) {
  // W -10 is a corner of the polygon, and is counted from the right edge as a point.
  Draw({"X30", "Y10", "W-10", "H40", "110", "240", "C" + Hex(kRed), "R", "6"});
  const double width = view_->ScaleWidth();
  // The rectangle drawn before 6 took W as -10: it reaches 10 mm to the left of X.
  const int left = static_cast<int>(std::nearbyint((30 - 10 - 1 / kPx) * kPx));
  EXPECT_EQ(At(left, Px(12)), kRed);
  EXPECT_EQ(At(left - 1, Px(12)), kNothing);
  EXPECT_TRUE(NearInk({Px(static_cast<float>(width)) + Px(-10), Px(40)}, kRed));
}

TEST_F(DrawCommand, OptionsAfterAFigureChangeOnlyLaterFigures) {
  Draw({"X5", "Y5", "W10", "H10", "F", "C" + Hex(kRed), "R", "C" + Hex(kBlue), "X20", "R"});
  EXPECT_EQ(AtMm(10, 10), kRed);
  EXPECT_EQ(AtMm(25, 10), kBlue);
  // O writes with C although E put the pen back to black.
  Draw({"X5", "Y40", "W10", "H10", "C" + Hex(kRed), "E", "O Text"});
  int red = 0;
  for (int y = Px(30); y < Px(50); ++y) {
    for (int x = Px(5); x < Px(40); ++x) red += At(x, y) == kRed;
  }
  EXPECT_GT(red, 10);
}

TEST_F(DrawCommand, TextGoesIntoAnOpaqueCellBehindTheDrawingPosition) {
  const float fontSize = static_cast<float>(Surface().FontSize());
  Draw({"X20", "Y30", "C" + Hex(kRed), "OHallo"});
  const QRect ink = Ink();
  EXPECT_EQ(ink.left(), Px(21));
  EXPECT_EQ(ink.top(), Px(30 - fontSize / 5));
  EXPECT_EQ(At(ink.left(), ink.top()), Surface().BackColor()) << "the cell is filled";
  EXPECT_GT(Surface().CurrentX(), 21);
  EXPECT_TRUE(Surface().FontTransparent());
  Clear();
  Draw({"X20", "Y30", "O"});
  EXPECT_TRUE(Ink().isEmpty());
}

TEST_F(DrawCommand, PrintStartsANewLineAtTheLeftAfterCrLf) {
  const QFontMetrics metrics(Surface().Font());
  const struct {
    const char* text;
    int lines;
    const char* last;
  } cases[] = {{"Eins", 0, "Eins"},
               {"Eins\r\nZwei", 1, "Zwei"},
               {"A\r\n\r\nBC", 2, "BC"},
               {"Ende\r\n", 1, ""}};
  for (const auto& c : cases) {
    Clear();
    Surface().SetCurrent(10, 5);
    Surface().Print(c.text);
    const float startX = c.lines == 0 ? 10 : 0;
    EXPECT_NEAR(Surface().CurrentX(), startX + metrics.horizontalAdvance(c.last) / kPx, 1e-3)
        << c.text;
    EXPECT_NEAR(Surface().CurrentY(), 5 + c.lines * metrics.height() / kPx, 1e-3) << c.text;
  }
}

TEST_F(DrawCommand, TheEndStepPutsPenAndFillBack) {
  Draw({"D3", "G2", "7", "F4", "C" + Hex(kRed), "X5", "Y5", "W5", "H5", "R"});
  EXPECT_EQ(Surface().DrawWidth(), 1);
  EXPECT_EQ(Surface().DrawStyle(), 0);
  EXPECT_EQ(Surface().DrawMode(), 13);
  EXPECT_EQ(Surface().FillStyle(), 1);
  EXPECT_EQ(Surface().FillColor(), 0);
  EXPECT_EQ(Surface().ForeColor(), 0);
  Surface().SetTextMask(QRegion(0, 0, 10, 10));
  Draw({"X50", "Y50", "W5", "H5", "F", "C" + Hex(kRed), "R"});
  EXPECT_EQ(AtMm(52, 52), kNothing) << "the mask clipped the figure";
  EXPECT_FALSE(Surface().TextMask()) << "and was released";
  Draw({"X50", "Y50", "W5", "H5", "F", "C" + Hex(kRed), "R"});
  EXPECT_EQ(AtMm(52, 52), kRed);
}

TEST_F(DrawCommand, AThemedFrameEndsTheLine) {
  Draw({"X10", "Y10", "W50", "H30", "D3", "C" + Hex(kRed), "0F", "OGruppe", "R", "X70", "E"});
  EXPECT_FALSE(Ink().isEmpty());
  EXPECT_LT(Ink().right(), Px(62));
  EXPECT_EQ(Surface().DrawWidth(), 3) << "no end step";
  Draw({"X0", "Y0"});
  EXPECT_EQ(Surface().DrawWidth(), 1);
}

TEST_F(DrawCommand, ClearingKeepsTheBackgroundPicture) {
  QImage picture(20, 20, QImage::Format_RGB32);
  picture.fill(Qt::yellow);
  Surface().SetBackground(picture);
  Draw({"X0", "Y0", "W30", "H30", "F", "C" + Hex(kRed), "R", "Z", "X1", "Y1", "W1", "H1", "R"});
  EXPECT_EQ(Surface().Background(), picture);
  EXPECT_EQ(At(0, 0), kNothing);
  EXPECT_EQ(AtMm(1, 1), kRed);
  const QImage shown = Surface().grab().toImage();
  EXPECT_EQ(shown.pixel(0, 0), QColor(Qt::yellow).rgb());
}

TEST_F(DrawCommand, TargetsAreWindowsAndPictureBoxes) {
  auto other = NewView("Zweit");
  other->Form().SetInnerMm(60, 40);
  Pump();
  Views().gCurrentView = other;
  Element({"IBild1", "9", "X5", "Y5", "W30", "H20"});
  Element({"IKnopf", "X40", "Y5", "W10", "H10"});
  Views().gCurrentView = view_;
  Draw({"QZweit.Bild1", "X1", "Y1", "W5", "H5", "F", "C" + Hex(kRed), "R"});
  EXPECT_EQ(Views().gCurrentView.get(), other.get()) << "the window became current";
  forms::Surface* box = FindElement(other.get(), "Bild1")->GetSurface();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(PixelToColor(box->Image().pixel(Px(3), Px(3))), kRed);
  // An empty window part means the current window.
  Draw({"Q.Bild1", "X10", "Y1", "W5", "H5", "F", "C" + Hex(kBlue), "R"});
  EXPECT_EQ(PixelToColor(box->Image().pixel(Px(12), Px(3))), kBlue);
  // Other kinds of element draw nothing; a missing element ends silently.
  const QImage before = other->Form().Widget()->Image();
  Draw({"Q.Knopf", "X1", "Y1", "W5", "H5", "F", "C" + Hex(kBlue), "R", "O Text", "X0", "Y0", "6"});
  Draw({"Q.Fehlt", "X1", "Y1", "W5", "H5", "F", "C" + Hex(kBlue), "R"});
  EXPECT_EQ(other->Form().Widget()->Image(), before);
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(DrawCommand, AnUnknownWindowIsReportedAndNothingIsDrawn) {
  Answer({"Ignorieren"});
  Surface().SetDrawWidth(4);
  Draw({"QNirgends", "X1", "Y1", "W5", "H5", "F", "C" + Hex(kRed), "R"});
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Zeichne");
  EXPECT_EQ(boxes[0].text.rfind("Zielfenster 'Nirgends' nicht gefunden!", 0), 0u);
  EXPECT_TRUE(Ink().isEmpty());
  EXPECT_EQ(Surface().DrawWidth(), 4) << "no end step";
  EXPECT_EQ(Views().gCurrentView.get(), view_.get());
}

TEST_F(DrawCommand, BadNumbersDrawWithinTheSurfaceOrNotAtAll) {
  Draw({"D100000", "X10", "Y10", "W1e9", "H1e9", "F", "C" + Hex(kRed), "R"});
  EXPECT_EQ(Ink(), QRect(QPoint(Px(10), Px(10)), Image().rect().bottomRight()));
  Clear();
  Draw({"X-1e9", "Y-1e9", "W1e9", "H2e9", "C" + Hex(kRed), "E", "L", "36", "312", "6"});
  Draw({"X10", "Y10", "W1e30", "H-1e30", "8 5", "C" + Hex(kRed), "R", "3 1e20", "3 -1e20"});
  Draw({"X-1e9", "Y-1e9", "W2e9", "H2e9", "C" + Hex(kRed), "M" + Hex(kBlue), "312", "320", "35"});
  Draw({"X1", "Y1", "W1e9", "H1e9", "0F", "OGruppe", "R"});
  Draw({"X1", "Y1", "W1e9", "H1e9", "7", "F", "C" + Hex(kRed), "R", "E", "X0", "Y0", "W0", "H0",
        "6"});
  std::string xs = "1";
  std::string ys = "2";
  for (int i = 0; i < 1000; ++i) {
    xs += FormatNumber(i % 90) + ";";
    ys += FormatNumber((i * 7) % 70) + ";";
  }
  Draw({"X1", "Y1", "W2", "H2", xs, ys + "1;2;3", "C" + Hex(kBlue), "6"});
  Draw({"X1", "Y1", "W2", "H2", "110; ;30", "2 ;5;", "C" + Hex(kBlue), "6"});
  EXPECT_EQ(Surface().DrawWidth(), 1);
  EXPECT_FALSE(Ink().isEmpty());
}

// A picture of four quadrants (red, green / blue, white) of 20 by 20 pixels.
class DrawPictures : public DrawCommand {
 protected:
  DrawPictures() {
    QImage quadrants(20, 20, QImage::Format_RGB32);
    QPainter painter(&quadrants);
    painter.fillRect(0, 0, 10, 10, Qt::red);
    painter.fillRect(10, 0, 10, 10, Qt::green);
    painter.fillRect(0, 10, 10, 10, Qt::blue);
    painter.fillRect(10, 10, 10, 10, Qt::white);
    painter.end();
    path_ = tree_.Path("viertel.png");
    quadrants.save(QString::fromStdString(path_));
    side_ = 20 * 15 / static_cast<float>(kTwipsPerMm);  // the picture's millimetres
  }
  std::string Picture() const { return "I" + path_; }
  // The colour at a point of the picture drawn with its top-left corner at
  // (x, y) millimetres at its own size: quadrant pixels.
  int32_t Quadrant(float x, float y, int column, int row) const {
    return At(Px(x) + column * 10 + 5, Px(y) + row * 10 + 5);
  }

  std::string path_;
  float side_ = 0;
};

TEST_F(DrawPictures, APictureNeedsBothIAndB) {
  Draw({Picture(), "X5", "Y5"});
  Draw({"B", "X5", "Y5"});
  EXPECT_TRUE(Ink().isEmpty());
  Draw({Picture(), "X5", "Y5", "B"});
  EXPECT_EQ(Quadrant(5, 5, 0, 0), kRed);
  EXPECT_EQ(Quadrant(5, 5, 1, 0), kGreen);
  EXPECT_EQ(Quadrant(5, 5, 0, 1), kBlue);
  EXPECT_EQ(Ink().size(), QSize(20, 20));
}

TEST_F(DrawPictures, FlipsTurnThePictureInPlaceAndItStaysTurned) {
  const struct {
    const char* flips;
    int32_t topLeft;
  } cases[] = {{"$", kBlue}, {"%", kGreen}, {"&", kRed}};
  for (const auto& c : cases) {
    Clear();
    Draw({Picture(), "X5", "Y5", "B", c.flips});
    EXPECT_EQ(Quadrant(5, 5, 0, 0), c.topLeft) << c.flips;
  }
  Clear();
  Draw({Picture(), "X5", "Y5", "B", "$", "%"});
  EXPECT_EQ(Quadrant(5, 5, 0, 0), 0xFFFFFF);
  const QImage kept = Scratch().TempPic.picture.Shown();
  EXPECT_EQ(PixelToColor(kept.pixel(2, 2)), 0xFFFFFF) << "TempPic keeps the flipped picture";
}

TEST_F(DrawPictures, NegativeSizesMirrorTheCopyOnly) {
  const float side = side_;
  // From X 5 + side back to 5: the picture's right half shows on the left.
  Draw({"N", Picture(), "X" + FormatSingle(5 + side), "Y5", "W" + FormatSingle(-side),
        "H" + FormatSingle(side), "B"});
  EXPECT_EQ(Quadrant(5, 5, 0, 0), kGreen);
  EXPECT_EQ(Quadrant(5, 5, 1, 1), kBlue);
  Clear();
  Draw({"N", Picture(), "X" + FormatSingle(5 + side), "Y5", "W" + FormatSingle(-side),
        "H" + FormatSingle(side), "B", "950"});
  Draw({"N", Picture(), "X" + FormatSingle(5 + side), "Y5", "W" + FormatSingle(-side),
        "H" + FormatSingle(side), "B", "U-1"});
  EXPECT_TRUE(Ink().isEmpty()) << "blending and keying refuse a mirrored box";
}

TEST_F(DrawPictures, KeepingProportionsShrinksTheWideSideAndCentres) {
  Draw({Picture(), "X10", "Y10", "W40", "H10", "B", "&"});
  EXPECT_EQ(Ink().width(), Px(10 + 10) - Px(10));
  EXPECT_EQ(Ink().left(), Px(10));
  Clear();
  Draw({Picture(), "X10", "Y10", "W40", "H10", "B", "&", "0Z"});
  EXPECT_EQ(Ink().left(), Px(10 + 15));
  Clear();
  Draw({Picture(), "X10", "Y10", "W10", "H40", "B", "&", "0Z"});
  EXPECT_EQ(Ink().top(), Px(10 + 15));
  EXPECT_EQ(Ink().height(), Px(25 + 10) - Px(25));
  Clear();
  Draw({Picture(), "X10", "Y10", "W10", "B", "&", "H0", "S0", "T0"});  // H from the picture
  EXPECT_FALSE(Ink().isEmpty());
  // Sizes that become 0 skip the fitting, not the line.
  for (const char* size : {"T1e-30", "S1e-30", "W1e-30", "H1e-30"}) {
    Clear();
    Draw({Picture(), "X10", "Y10", size, "B", "&", "0Z", "D3"});
    EXPECT_EQ(Surface().DrawWidth(), 1) << size;
  }
}

TEST_F(DrawPictures, TilesRepeatThePictureAndCutTheLastColumn) {
  // Columns at X0, X0 + side, ... up to X0 + W0; the last one shows the
  // picture's left part.
  const float width = 2.5f * side_;
  Draw({Picture(), "X5", "Y5", "W" + FormatSingle(width), "H" + FormatSingle(side_), "B", "0T"});
  EXPECT_EQ(Quadrant(5, 5, 0, 0), kRed);
  EXPECT_EQ(Quadrant(5 + side_, 5, 0, 0), kRed);
  EXPECT_EQ(Quadrant(5 + side_, 5, 1, 0), kGreen);
  EXPECT_EQ(Quadrant(5 + 2 * side_, 5, 0, 0), kRed) << "the cut column starts with the left";
  EXPECT_EQ(Ink().right(), static_cast<int>(std::nearbyint((5 + 2 * side_) * kPx)) +
                               static_cast<int>(std::nearbyint(0.5f * side_ * kPx)) - 1);
  Clear();
  // A column that starts exactly at the far edge has no width.
  Draw({Picture(), "X5", "Y5", "W" + FormatSingle(side_), "H" + FormatSingle(side_), "B", "0T"});
  EXPECT_EQ(Ink().width(), 20);
  Clear();
  Draw({Picture(), "X-1e9", "Y5", "W2e9", "H5", "B", "0T"});  // far beyond: only what shows
  EXPECT_EQ(Ink().left(), 0);
  Draw({Picture(), "X5", "Y5", "W50", "H50", "S0.00001", "B", "0T"});
}

TEST_F(DrawPictures, RotatedTilesTurnAboutTheirOwnCentres) {
  Draw({Picture(), "X5", "Y5", "W" + FormatSingle(2 * side_), "H" + FormatSingle(side_), "B", "0T",
        "V180"});
  // Each tile is turned by half a turn in its own place: white at its top-left.
  EXPECT_EQ(Quadrant(5, 5, 0, 0), 0xFFFFFF);
  EXPECT_EQ(Quadrant(5, 5, 1, 1), kRed);
  EXPECT_EQ(Quadrant(5 + side_, 5, 0, 0), 0xFFFFFF);
  EXPECT_EQ(Quadrant(5 + side_, 5, 1, 1), kRed);
  Draw({Picture(), "X5", "Y5", "W1e9", "H1e9", "B", "V45"});  // no tile of that size
}

TEST_F(DrawPictures, KeyColoursLeaveThePictureOpenThere) {
  // Only a positive number is read as a colour (1 to 15 the palette); -1 takes
  // the top-left pixel; anything else keys black, which the picture lacks.
  const struct {
    const char* key;
    int32_t open;
  } cases[] = {{"U-1", kRed},       {"U12", kRed},    {"U10", kGreen},  {"U15", 0xFFFFFF},
               {"U$255", kNothing}, {"U0", kNothing}, {"Ux", kNothing}, {"U3", kNothing}};
  const int32_t quadrants[2][2] = {{kRed, kBlue}, {kGreen, 0xFFFFFF}};
  for (const auto& c : cases) {
    Clear();
    Draw({Picture(), "X5", "Y5", "B", c.key});
    for (int column = 0; column < 2; ++column) {
      for (int row = 0; row < 2; ++row) {
        const int32_t own = quadrants[column][row];
        EXPECT_EQ(Quadrant(5, 5, column, row), own == c.open ? kNothing : own) << c.key;
      }
    }
  }
}

TEST_F(DrawPictures, OpacityFollowsTheTable) {
  for (const double percent : {-5.0, 0.0, 1.0, 50.0, 99.0, 100.0, 250.0}) {
    const double n = std::clamp(percent, 0.0, 100.0);
    const int16_t expected = static_cast<int16_t>(std::max(1.0, std::nearbyint(255 - n * 2.55)));
    EXPECT_EQ(OpacityOf(percent), expected) << percent;
  }
  Draw({"X0", "Y0", "W50", "H50", "F", "C" + Hex(0), "R"});
  Draw({Picture(), "X5", "Y5", "B", "950"});
  const QColor half = QColor::fromRgb(ColorToPixel(Quadrant(5, 5, 1, 1)));
  EXPECT_NEAR(half.red(), 128, 2);
  Draw({Picture(), "X5", "Y5", "B", "90"});
  EXPECT_EQ(Quadrant(5, 5, 1, 1), 0xFFFFFF);
}

TEST_F(DrawPictures, APictureThatDoesNotLoadStillEndsTheLine) {
  CurrentScript().ImageError = 0;
  Answer({"Ignorieren"});
  Draw({"Ifehlt.png", "B", "D4", "X5", "Y5"});
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].title, "Ung\xC3\xBCltiges Bild");
  EXPECT_TRUE(Ink().isEmpty());
  EXPECT_EQ(Surface().DrawWidth(), 1) << "the end step ran";
}

}  // namespace
}  // namespace qz::test
