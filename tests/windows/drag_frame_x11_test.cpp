// Files dragged from another program across a multi-line text element of a
// real script, one pixel a step: into the element over its frame, on into the
// inner area, back out over the frame, in again and dropped. The element is one
// drop target: its "_Drag" label hears one enter (0), moves (2) while the
// pointer is inside and one leave (1) when it leaves the element, never a leave
// where the pointer only crosses from the frame into the inner area.
#include <gtest/gtest.h>

#include <QPoint>
#include <QProcess>
#include <QString>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

const std::string kWriteText = "\xC2\xAE";  // the file-write command's text option

std::vector<std::string> DropScript() {
  return {
      "^Test",
      "V81",
      ExitCode("3"),
      Line("39", {" Ablegen am Rand", "X60", "Y60", "W120", "H80"}),
      Line("38", {"IZiel", "T", "M", "S", "X20", "Y20", "W60", "H30"}),
      Assign("Anzeige.ELEMENT(Ziel).DRAGDROP", "1"),
      Line("31", {"E"}),
      Label("Anzeige_Element_Ziel_Drag"),
      Assign("DRAGDROP.AKTION", "1"),
      Line("8", {" status.txt", kWriteText + "[Qz.DRAGDROP.STATUS]", "A"}),
      Return(),
      Label("Anzeige_Element_Ziel_Drop"),
      Line("8", {" status.txt", kWriteText + "D", "A"}),
      ExitCode("7"),
      End(),
  };
}

// The logged states with each run of moves (2) written once: "0 2 1 0 2 D".
std::string Collapsed(const std::string& logged) {
  std::string states;
  std::string last;
  size_t start = 0;
  while (start < logged.size()) {
    size_t end = logged.find("\r\n", start);
    if (end == std::string::npos) end = logged.size();
    const std::string state = logged.substr(start, end - start);
    start = end + 2;
    if (state.empty() || (state == "2" && last == "2")) continue;
    if (!states.empty()) states += ' ';
    states += state;
    last = state;
  }
  return states;
}

// Horizontal 1-pixel steps from one x to another on row y.
void AddSteps(QStringList& steps, int fromX, int toX, int y) {
  const int direction = toX >= fromX ? 1 : -1;
  for (int x = fromX; x != toX + direction; x += direction) {
    steps << "mousemove" << QString::number(x) << QString::number(y) << "sleep"
          << "0.03";
  }
}

TEST(DragAcrossTheFrameX11, OneEnterAndOneLeavePerElement) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window = run.Start(DropScript(), "Ablegen am Rand");
  ASSERT_FALSE(window.isEmpty());
  const std::optional<X11WindowInfo> info = QueryX11Window(window.toULongLong());
  ASSERT_TRUE(info);
  // The element's left edge and its middle row on the screen.
  const int left = info->screenX + MmToScreenPx(20);
  const int row = info->screenY + MmToScreenPx(35);

  QProcess source;
  const std::optional<QPoint> started = StartDragSource(source, {"/tmp/brief.txt"});
  ASSERT_TRUE(started);
  const QPoint from = *started;

  QStringList steps = {
      "mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1", "sleep",
      "0.1"};
  for (int i = 1; i <= 10; ++i) {
    const QPoint at = from + (QPoint(left - 12, row) - from) * i / 10;
    steps << "mousemove" << QString::number(at.x()) << QString::number(at.y()) << "sleep"
          << "0.05";
  }
  // In over the frame, on into the inner area, out again, in again.
  AddSteps(steps, left - 12, left + 12, row);
  AddSteps(steps, left + 12, left - 12, row);
  AddSteps(steps, left - 12, left + 12, row);
  steps << "sleep"
        << "0.3"
        << "mouseup"
        << "1";
  ASSERT_TRUE(Xdotool(steps));
  const ScriptRun ended = run.Finished();
  EXPECT_EQ(ended.exitCode, 7) << ended.err;
  EXPECT_EQ(Collapsed(run.Harness().ReadFile("status.txt")), "0 2 1 0 2 D");
  if (source.state() != QProcess::NotRunning) source.kill();
  source.waitForFinished();
}

}  // namespace
}  // namespace qz::test
