// Labels on a real script window on an X server with a window manager: a caption
// longer than the label wraps at the label's width, a word wider than the label
// is broken, a right-aligned label ends every line at its right edge, and no
// label draws outside itself. The window is kept as a PNG beside the test binary
// (label_wrap.png).
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test::label_wrap_x11 {
namespace {

// A band of the window in pixels; left and top inclusive, right and bottom not.
struct Band {
  int left;
  int top;
  int right;
  int bottom;
};

Band MmBand(double left, double top, double right, double bottom) {
  return {MmToScreenPx(left), MmToScreenPx(top), MmToScreenPx(right), MmToScreenPx(bottom)};
}

bool Ink(QRgb pixel) { return qGray(pixel) < 100; }

// The lines of text in the band: for each run of rows with dark (text) pixels,
// separated by rows without, its first and last dark column.
std::vector<std::pair<int, int>> InkLines(const QImage& shot, const Band& band) {
  std::vector<std::pair<int, int>> lines;
  bool inLine = false;
  for (int y = std::max(0, band.top); y < std::min(shot.height(), band.bottom); ++y) {
    std::optional<std::pair<int, int>> row;
    for (int x = std::max(0, band.left); x < std::min(shot.width(), band.right); ++x) {
      if (!Ink(shot.pixel(x, y))) continue;
      if (!row) row = std::make_pair(x, x);
      row->second = x;
    }
    if (!row) {
      inLine = false;
      continue;
    }
    if (!inLine) lines.push_back(*row);
    inLine = true;
    lines.back().first = std::min(lines.back().first, row->first);
    lines.back().second = std::max(lines.back().second, row->second);
  }
  return lines;
}

TEST(LabelWrapX11, CaptionsWrapAtTheLabelsWidthAndStayInside) {
  ASSERT_TRUE(kQtOnX11);
  EXPECT_TRUE(PumpUntil(X11WindowManagerRunning));
  ScriptWindowRun run;
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("39", {" Bezeichner", "W120", "H70"}),
      Line("38", {" Ein Rechtsklick auf das Fenster \xC3\xB6"
                  "ffnet das Kontextmen\xC3\xBC.",
                  "IHinweis", "L", "X5", "Y5", "W40", "H15"}),
      Line("38", {" Donaudampfschifffahrtsgesellschaftskapit\xC3\xA4n", "IWort", "L", "X5", "Y25",
                  "W20", "H10"}),
      Line("38", {" Rechts und noch mehr", "IRechts", "L", "Q1", "X60", "Y45", "W30", "H10"}),
      Line("31", {"E"}),
  };
  const QString window = run.Start(lines, QStringLiteral("Bezeichner"));
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(500));
  const QString path = SaveWindowShot(window, QStringLiteral("label_wrap.png"));
  ASSERT_FALSE(path.isEmpty());
  const QImage shot(path);
  ASSERT_FALSE(shot.isNull());

  // The long caption: two lines, both inside the label, nothing right of it.
  const auto hint = InkLines(shot, MmBand(5, 5, 45, 20));
  EXPECT_GE(hint.size(), 2u) << "the caption wraps into a second line";
  EXPECT_TRUE(InkLines(shot, MmBand(45.5, 3, 120, 20)).empty()) << "nothing right of the label";

  // The long word is broken into a second line within the label's 20 mm.
  EXPECT_GE(InkLines(shot, MmBand(5, 25, 25, 35)).size(), 2u) << "the word is broken";
  EXPECT_TRUE(InkLines(shot, MmBand(25.5, 23, 120, 40)).empty())
      << "nothing right of the narrow label";

  // Right alignment holds for both lines: each ends near the right edge, and
  // the shorter one does not start at the left edge.
  const auto right = InkLines(shot, MmBand(60, 45, 90, 55));
  ASSERT_EQ(right.size(), 2u) << "the right-aligned caption wraps too";
  for (const auto& [first, last] : right) EXPECT_GE(last, MmToScreenPx(88)) << first;
  EXPECT_GT(right.back().first, MmToScreenPx(62)) << "the short last line is not left";
}

}  // namespace
}  // namespace qz::test::label_wrap_x11
