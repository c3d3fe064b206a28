// Each picture effect on a picture of 1,000 x 1,000 pixels (target: under 20 ms
// each), and the region of a shaped window of that size.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <cstdlib>

#include "pictures/drawing/gradient.h"
#include "pictures/effects/bitmap_functions.h"
#include "pictures/effects/image_effect.h"
#include "platform/runtime.h"
#include "support/offscreen_main.h"
#include "support/test_photo.h"
#include "windows/view/window_shape.h"

namespace {

void Effect(benchmark::State& state, const char* effect) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  const qz::Picture photo = qz::Picture::Bitmap(bench::TestPhoto());
  qz::ScratchBox tempPic;
  qz::ScratchBox tempPic2;
  for (auto _ : state) {
    qz::Picture picture = photo;
    qz::ApplyImageEffect(picture, effect, tempPic, tempPic2);
    benchmark::DoNotOptimize(picture.Shown().constBits());
  }
}

BENCHMARK_CAPTURE(Effect, Grey, "1,1,13")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Effect, Negative, "2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Effect, Disabled, "3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Effect, Selected, "4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Effect, Brightness, "5,40")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Effect, Mirror, "6,3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Effect, Rotation, "7,33,$255")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Effect, ColourMask, "8,255,0")->Unit(benchmark::kMillisecond);

// The turn alone, on pictures made beforehand.
void TurnOnly(benchmark::State& state) {
  const QImage photo = bench::TestPhoto();
  QImage canvas(1000, 1000, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  for (auto _ : state) {
    qz::RotateBitmap(canvas, 500, 500, photo, 255, 33, 1);
    benchmark::DoNotOptimize(canvas.constBits());
  }
}
BENCHMARK(TurnOnly)->Unit(benchmark::kMillisecond);

void Gradient(benchmark::State& state) {
  QImage image(1000, 1000, QImage::Format_RGB32);
  for (auto _ : state) {
    qz::FillGradient(image, 2, 0xFFFFFF, 0x0000FF, 0, 0, 1000, 1000, 128);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(Gradient)->Unit(benchmark::kMillisecond);

void ShapeRegion(benchmark::State& state) {
  const QImage photo = bench::TestPhoto();
  for (auto _ : state) {
    benchmark::DoNotOptimize(qz::KeptPixelsRegion(photo, 0xFFFFFF, false).rectCount());
  }
}
BENCHMARK(ShapeRegion)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunOffscreen<QGuiApplication>(argc, argv); }
