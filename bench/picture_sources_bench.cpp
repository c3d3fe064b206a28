// A 1,000 x 1,000 PNG loaded by name, 100 loads a run (target: under 10 ms a
// load), through the whole path: the name table, the file fallback with its path
// mapping and the file's decoding into the service window's scratch picture.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>

#include "picture_sources/picture_names.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "support/offscreen_main.h"
#include "support/test_photo.h"
#include "windows/service/service_window.h"

namespace {

void LoadPngByName(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  QTemporaryDir folder;
  const QString file = folder.filePath("Foto.png");
  bench::TestPhoto().save(file, "PNG");
  const std::string previous = qz::CurrentFolder();
  qz::SetCurrentFolder(folder.path().toStdString());
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      if (!qz::LoadPictureByName("FOTO.PNG", -1, false)) state.SkipWithError("not loaded");
    }
    benchmark::DoNotOptimize(qz::ServiceWindow().TempPic.picture.Shown().constBits());
  }
  state.counters["seconds_per_load"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 100, benchmark::Counter::kIsRate |
                                                         benchmark::Counter::kInvert);
  qz::UnloadServiceWindow();
  qz::SetCurrentFolder(previous);
}
BENCHMARK(LoadPngByName)->Unit(benchmark::kMillisecond);

// The decoding alone, for comparison: what the name adds is the difference.
void DecodePngOnly(benchmark::State& state) {
  QTemporaryDir folder;
  const QString file = folder.filePath("Foto.png");
  bench::TestPhoto().save(file, "PNG");
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(QImage(file).constBits());
  }
}
BENCHMARK(DecodePngOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunOffscreen<QGuiApplication>(argc, argv); }
