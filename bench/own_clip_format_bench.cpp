// Throughput of the private clipboard formats' coding: a text of the script
// (Windows-1252) to UTF-16LE bytes and back, against Qt's own conversion of the
// same text to UTF-16 and back as the peer (reported as bytes of script text per
// second).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <string>

#include "display/clipboard/own_clip_format.h"
#include "platform/text/text.h"

namespace {

std::string ClipText(size_t length) {
  std::string text;
  text.reserve(length);
  const std::string line =
      "Gr\xFC\xDF"
      "e aus der Zwischenablage \x80 12345\r\n";
  while (text.size() < length) text += line;
  text.resize(length);
  return text;
}

void BM_EncodeOwnClipText(benchmark::State& state) {
  const std::string text = ClipText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qz::EncodeOwnClipText(text));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_DecodeOwnClipText(benchmark::State& state) {
  const QByteArray data = qz::EncodeOwnClipText(ClipText(static_cast<size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(qz::DecodeOwnClipText(data));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The peer: the same text through Qt's codecs, its UTF-16 units copied out as bytes.
void BM_QtUtf16Peer(benchmark::State& state) {
  const std::string text = ClipText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    const QString unicode = qz::AnsiToQString(text);
    benchmark::DoNotOptimize(
        QByteArray(reinterpret_cast<const char*>(unicode.utf16()), unicode.size() * 2));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_QtFromUtf16Peer(benchmark::State& state) {
  const QString unicode = qz::AnsiToQString(ClipText(static_cast<size_t>(state.range(0))));
  const QByteArray data(reinterpret_cast<const char*>(unicode.utf16()), unicode.size() * 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(qz::QStringToAnsi(
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2)));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_EncodeOwnClipText)->Arg(1 << 10)->Arg(10 << 20);
BENCHMARK(BM_DecodeOwnClipText)->Arg(1 << 10)->Arg(10 << 20);
BENCHMARK(BM_QtUtf16Peer)->Arg(1 << 10)->Arg(10 << 20);
BENCHMARK(BM_QtFromUtf16Peer)->Arg(1 << 10)->Arg(10 << 20);

}  // namespace

BENCHMARK_MAIN();
