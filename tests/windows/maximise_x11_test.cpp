// Maximising a default script window (fixed size, no sizing border) on an X
// server with a window manager: STATUS 2 and the window command's option "M"
// make it fill the work area, STATUS 0 gives it back its own size, and a
// maximise asked for while the window is being closed does nothing but let it
// close. The maximised window is kept as a PNG (maximised.png).
#include <gtest/gtest.h>

#include <QRect>
#include <QString>
#include <chrono>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test::maximise_x11 {
namespace {

const std::string kWriteText = "\xC2\xAE";  // the file-write command's text option

bool Near(int a, int b, int slack = 2) { return std::abs(a - b) <= slack; }

// Waits until the client area has its own size again.
bool HasOwnSize(const QString& window, const QSize& own) {
  return PumpUntil(
      [&] {
        const auto info = QueryX11Window(window.toULongLong());
        return info && Near(info->width, own.width()) && Near(info->height, own.height());
      },
      std::chrono::seconds(10));
}

TEST(MaximiseX11, StatusTwoAndOptionMFillTheWorkAreaAndStatusZeroRestores) {
  ASSERT_TRUE(kQtOnX11);
  EXPECT_TRUE(PumpUntil(X11WindowManagerRunning));
  ScriptWindowRun run;
  ScriptHarness& harness = run.Harness();
  const std::string status = "[Qz.Anzeige.STATUS]";
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("39", {" Gro\xC3\x9F", "W100", "H60"}),
      Line("31", {"P1"}),
      Assign("Anzeige.STATUS", "2"),
      Line("31", {"P3"}),
      Line("8", {" eins.txt", kWriteText + status, "L"}),
      Assign("Anzeige.STATUS", "0"),
      Line("31", {"P3"}),
      Line("8", {" zwei.txt", kWriteText + status, "L"}),
      Line("39", {" Gro\xC3\x9F", "M"}),
      Line("31", {"P3"}),
      Line("8", {" drei.txt", kWriteText + status, "L"}),
      Line("31", {"E"}),
      Label("Anzeige_Schlie\xC3\x9F"
            "en"),
      Assign("Anzeige.STATUS", "2"),
      Line("8", {" zu.txt", kWriteText + status, "L"}),
      Return(),
  };
  const QString window = run.Start(lines, QString::fromUtf8("Groß"));
  ASSERT_FALSE(window.isEmpty());
  const auto before = QueryX11Window(window.toULongLong());
  ASSERT_TRUE(before.has_value());
  const QSize own(before->width, before->height);

  EXPECT_TRUE(FillsWorkArea(window)) << "STATUS 2";
  PumpFor(std::chrono::milliseconds(700));
  SaveWindowShot(window, QStringLiteral("maximised.png"), true);
  EXPECT_TRUE(HasOwnSize(window, own)) << "STATUS 0";
  EXPECT_TRUE(FillsWorkArea(window)) << "option M";

  // Closed by the window manager: the maximise of its close label does nothing.
  PumpUntil([&] { return !harness.ReadFile("drei.txt").empty(); }, std::chrono::seconds(10));
  EXPECT_TRUE(Xdotool({"windowactivate", "--sync", window}) && Xdotool({"key", "alt+F4"}));
  const ScriptRun ended = run.Finished();
  EXPECT_GE(ended.exitCode, 0) << ended.err;
  EXPECT_EQ(harness.ReadFile("eins.txt"), "2\r\n");
  EXPECT_EQ(harness.ReadFile("zwei.txt"), "0\r\n");
  EXPECT_EQ(harness.ReadFile("drei.txt"), "2\r\n");
  EXPECT_FALSE(harness.ReadFile("zu.txt").empty()) << "the close label ran";
}

}  // namespace
}  // namespace qz::test::maximise_x11
