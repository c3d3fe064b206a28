// The drawing command drawing 10,000 mixed figures on one script window, one
// command line each (target: under 200 ms for the 10,000): rectangles, rounded
// rectangles, ellipses, pies, lines, points, triangles, edges, small gradients
// and texts. Beside it the same figures painted straight onto an image with
// QPainter: the floor the command's own work adds to.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "core/run/install_interpreter_hooks.h"
#include "core/views/view_registry.h"
#include "media/drawing_cmd/draw_cmd.h"
#include "media/drawing_cmd/register_drawing.h"
#include "model/script/script_line.h"
#include "platform/runtime.h"
#include "support/offscreen_main.h"
#include "window_commands/register_window_commands.h"
#include "windows/register_windows.h"
#include "windows/view/f_view.h"

namespace {

constexpr int kKinds = 10;

// The figure of line i, placed on a grid over a 200 by 150 mm window.
std::string FigureLine(int64_t i) {
  const std::string x = "X" + std::to_string(i % 40 * 5);
  const std::string y = "Y" + std::to_string(i / 40 % 30 * 5);
  const std::string at = x + "\t" + y + "\tW4\tH4\tC$" + std::to_string(i * 2654435761u % 0xFFFFFF);
  static const char* const kFigures[kKinds] = {
      "F\tR", "8 1.5\tR", "E", "10\t2135\tF\tE", "L", "W0\tH0\tL", "12\t23\t6", "35", "312", "OA"};
  return "15\t0\t\t" + at + "\t" + kFigures[i % kKinds];
}

std::vector<qz::clScriptLine> FigureLines(int64_t count) {
  std::vector<qz::clScriptLine> lines(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) lines[static_cast<size_t>(i)].Serialized(FigureLine(i));
  return lines;
}

void DrawFigures(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::InstallInterpreterHooks();
  qz::RegisterWindows();
  qz::RegisterWindowCommands();
  qz::RegisterDrawing();
  std::vector<qz::clScriptLine> lines = FigureLines(state.range(0));
  auto view = std::dynamic_pointer_cast<qz::F_View>(qz::Views().CreateView());
  view->Form().SetInnerMm(200, 150);
  qz::Views().gCurrentView = view;
  for (auto _ : state) {
    for (qz::clScriptLine& line : lines) qz::DrawCmd(line);
  }
  view->Form().Close(qz::forms::unload::kProgram);
  qz::Views().gCurrentView.reset();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(DrawFigures)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same kinds of figure in the same places and sizes, in pixels.
void PaintFiguresWithQPainter(benchmark::State& state) {
  QImage image(756, 567, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      QPainter painter(&image);
      painter.setPen(QColor::fromRgb(static_cast<QRgb>(i * 2654435761u)));
      const QRect box(i % 40 * 19, i / 40 % 30 * 19, 15, 15);
      switch (i % kKinds) {
        case 0:
          painter.fillRect(box, Qt::red);
          break;
        case 1:
          painter.drawRoundedRect(box, 3, 3);
          break;
        case 2:
          painter.drawEllipse(box);
          break;
        case 3:
          painter.setBrush(Qt::red);
          painter.drawPie(box, 0, 1440);
          break;
        case 4:
          painter.drawLine(box.topLeft(), box.bottomRight());
          break;
        case 5:
          painter.drawPoint(box.topLeft());
          break;
        case 6:
          painter.drawPolygon(QPolygon({box.topLeft(), box.bottomRight(), box.bottomLeft()}));
          break;
        case 7:
          painter.drawRect(box);
          break;
        case 8:
          painter.fillRect(box, QLinearGradient(box.topLeft(), box.bottomLeft()));
          break;
        default:
          painter.drawText(box.bottomLeft(), QStringLiteral(" A "));
          break;
      }
    }
  }
}
BENCHMARK(PaintFiguresWithQPainter)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunOffscreen<QApplication>(argc, argv); }
