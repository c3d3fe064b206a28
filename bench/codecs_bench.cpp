// Throughput of the byte codings: Huffman compression and decompression and
// base64, on script-like text (reported as bytes of plain text per second).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "model/codecs/code.h"
#include "model/codecs/compression.h"

namespace {

// German-looking script text: words, blanks, TABs and CR LF line ends.
std::string ScriptLikeText(size_t length) {
  static const char* const kWords[] = {"Fenster",
                                       "Knopf",
                                       "Text",
                                       "Wert",
                                       "[Zeile]",
                                       "Datei",
                                       "\xD6"
                                       "ffnen",
                                       "Gr\xF6\xDF"
                                       "e",
                                       "Liste",
                                       "Ende",
                                       "12",
                                       "345",
                                       "=",
                                       "\t",
                                       "\r\n"};
  std::mt19937 random(1);
  std::uniform_int_distribution<size_t> pick(0, std::size(kWords) - 1);
  std::string text;
  while (text.size() < length) {
    text += kWords[pick(random)];
    text += ' ';
  }
  text.resize(length);
  return text;
}

void BM_Compress(benchmark::State& state) {
  const std::string text = ScriptLikeText(static_cast<size_t>(state.range(0)));
  qz::clCompression compression;
  for (auto _ : state) benchmark::DoNotOptimize(compression.EncodeString(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_Decompress(benchmark::State& state) {
  const std::string text = ScriptLikeText(static_cast<size_t>(state.range(0)));
  qz::clCompression compression;
  const std::string compressed = compression.EncodeString(text);
  for (auto _ : state) benchmark::DoNotOptimize(compression.DecodeString(compressed));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_Base64Encode(benchmark::State& state) {
  const std::string text = ScriptLikeText(static_cast<size_t>(state.range(0)));
  qz::clCode code;
  for (auto _ : state) benchmark::DoNotOptimize(code.EncodeStr64(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_Base64Decode(benchmark::State& state) {
  const std::string text = ScriptLikeText(static_cast<size_t>(state.range(0)));
  qz::clCode code;
  const std::string encoded = code.EncodeStr64(text);
  for (auto _ : state) benchmark::DoNotOptimize(code.DecodeStr64(encoded));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

constexpr int64_t kSmall = 4 << 10;
constexpr int64_t kLarge = 1'000'000;  // the longest text the coded form takes

BENCHMARK(BM_Compress)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_Decompress)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_Base64Encode)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_Base64Decode)->Arg(kSmall)->Arg(kLarge);

}  // namespace

BENCHMARK_MAIN();
