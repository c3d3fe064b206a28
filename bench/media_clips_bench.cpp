// Reading animation clips: the frames of uncompressed 8-bit and run-length
// coded clips turned into 32-bit pixels, reported as pixels a second; the cost
// grows with the clip's pixels alone. The peer: Qt converting the same 8-bit
// palette frames to 32-bit images.
#include <benchmark/benchmark.h>

#include <QImage>
#include <string>
#include <vector>

#include "../tests/support/avi_fixtures.h"
#include "media/video/avi_clip.h"

namespace {

constexpr int kSide = 128;

std::vector<uint32_t> Palette() {
  std::vector<uint32_t> palette;
  for (uint32_t i = 0; i < 256; ++i) palette.push_back(i * 0x010101u);
  return palette;
}

std::string RawFrame(int frame) {
  std::string bytes(kSide * kSide, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i + frame * 7) & 0xFF);
  return bytes;
}

// Rows of runs of 8 pixels each, then the end of line.
std::string RleFrame(int frame) {
  std::string bytes;
  for (int row = 0; row < kSide; ++row) {
    for (int run = 0; run < kSide / 8; ++run) {
      bytes += '\x08';
      bytes += static_cast<char>((row + run + frame) & 0xFF);
    }
    bytes += std::string("\x00\x00", 2);
  }
  return bytes + std::string("\x00\x01", 2);
}

std::string Clip(bool rle, int frames) {
  qz::test::AviLayout layout;
  layout.width = kSide;
  layout.height = kSide;
  layout.compression = rle ? 1 : 0;
  layout.palette = Palette();
  for (int i = 0; i < frames; ++i) layout.frames.push_back(rle ? RleFrame(i) : RawFrame(i));
  return qz::test::MakeAvi(layout);
}

void BM_ReadRawClip(benchmark::State& state) {
  const auto frames = static_cast<int>(state.range(0));
  const std::string clip = Clip(false, frames);
  for (auto _ : state) benchmark::DoNotOptimize(qz::ReadAviClip(clip));
  state.SetItemsProcessed(state.iterations() * frames * kSide * kSide);
}

void BM_ReadRleClip(benchmark::State& state) {
  const auto frames = static_cast<int>(state.range(0));
  const std::string clip = Clip(true, frames);
  for (auto _ : state) benchmark::DoNotOptimize(qz::ReadAviClip(clip));
  state.SetItemsProcessed(state.iterations() * frames * kSide * kSide);
}

void BM_PeerQtPaletteConversion(benchmark::State& state) {
  const auto frames = static_cast<int>(state.range(0));
  std::vector<QImage> images;
  QList<QRgb> colours;
  for (uint32_t colour : Palette()) colours.push_back(0xFF000000u | colour);
  std::vector<std::string> data;
  for (int i = 0; i < frames; ++i) data.push_back(RawFrame(i));
  for (const std::string& bytes : data) {
    QImage image(reinterpret_cast<const uchar*>(bytes.data()), kSide, kSide, kSide, QImage::Format_Indexed8);
    image.setColorTable(colours);
    images.push_back(image);
  }
  for (auto _ : state) {
    for (const QImage& image : images) benchmark::DoNotOptimize(image.convertToFormat(QImage::Format_ARGB32));
  }
  state.SetItemsProcessed(state.iterations() * frames * kSide * kSide);
}

}  // namespace

BENCHMARK(BM_ReadRawClip)->Arg(8)->Arg(64)->Arg(128)->Arg(256)->Arg(512);
BENCHMARK(BM_ReadRleClip)->Arg(8)->Arg(64)->Arg(512);
BENCHMARK(BM_PeerQtPaletteConversion)->Arg(8)->Arg(64)->Arg(512);
BENCHMARK_MAIN();
