// Date texts read per second: every DATUM key, the date functions of the
// expressions and the date waits read their texts through ReadDateTime, so a
// million texts should take well under a second. The texts mix the forms
// scripts write under German rules.
#include <benchmark/benchmark.h>

#include <QLocale>
#include <array>
#include <string>

#include "core/expressions/date_text.h"
#include "core/formats/value_format.h"
#include "platform/text/number.h"

namespace {

constexpr std::array<const char*, 8> kTexts = {
    "24.12.2020",
    "1.2.30",
    "15.07.2021 14:30:05",
    "2023-03-15",
    "18:05",
    "Donnerstag, 24. Dezember 2020",
    "24.12.",
    "31.12.9999 23:59:59",
};

// One million texts a run: the items per second are the texts read per second.
void ReadDateTexts(benchmark::State& state) {
  qz::SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
  constexpr int kTextsPerRun = 1000000;
  for (auto _ : state) {
    for (int i = 0; i < kTextsPerRun; ++i) {
      benchmark::DoNotOptimize(qz::ReadDateTime(kTexts[static_cast<size_t>(i) % kTexts.size()]));
    }
  }
  state.SetItemsProcessed(state.iterations() * kTextsPerRun);
}
BENCHMARK(ReadDateTexts)->Unit(benchmark::kMillisecond);

// A text read and written back in the plain form, as most DATUM keys do.
void ReadAndWriteDateTexts(benchmark::State& state) {
  qz::SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
  size_t i = 0;
  for (auto _ : state) {
    const auto value = qz::ReadDateTime(kTexts[i++ % kTexts.size()]);
    benchmark::DoNotOptimize(qz::FormatNumberWith(qz::SerialOf(*value), "c"));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadAndWriteDateTexts);

}  // namespace

BENCHMARK_MAIN();
