// The pieces without a device: the MIDI packing, the wave header reader, the
// mixer arithmetic and line codes on the fake mixer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/midi/midi_out.h"
#include "media/sound/mixer.h"
#include "media/sound/wav_reader.h"
#include "platform/runtime.h"

namespace qz::test {
namespace {

struct PackCase {
  uint32_t status;
  int64_t data1;
  int64_t data2;
  uint32_t packed;
};

TEST(MidiPacking, StatusPlusDataBytesClamped) {
  const std::vector<PackCase> cases = {
      {0x9D, 60, 90, 0x9D + 60 * 256 + 90 * 65536},
      {0xCD, 300, 0, 0xCD + 127 * 256},
      {0xCD, -1, 0, 0xCD},
      {0xBD, 10, 64, 0xBD + 10 * 256 + 64 * 65536},
      {0x9D, 127, 200, 0x9D + 127 * 256 + 127 * 65536},
      {0x9D, INT64_MIN, INT64_MAX, 0x9D + 127 * 65536},
  };
  for (const PackCase& c : cases)
    EXPECT_EQ(PackMidiMessage(c.status, c.data1, c.data2), c.packed) << c.data1 << " " << c.data2;
}

TEST(MidiPacking, VelocityIsVolumeTimesOnePointEightCapped) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {
      {0, 0}, {1, 2}, {50, 90}, {70, 126}, {71, 127}, {100, 127}, {-5, 0}, {100000, 127}};
  for (const auto& [volume, velocity] : cases) EXPECT_EQ(VelocityOfVolume(volume), velocity) << volume;
}

TEST(MidiPacking, TypeNamesAreTheGeneralMidiSet) {
  const auto& names = clMIDI::GetTypeNames();
  EXPECT_STREQ(names[0], "Acoustic Grand Piano");
  EXPECT_STREQ(names[4], "Rhodes Piano");
  EXPECT_STREQ(names[16], "Hammond Organ");
  EXPECT_STREQ(names[127], "Gunshot");
  for (const char* name : names) EXPECT_GT(std::strlen(name), 2u);
}

std::string Le(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

std::string Chunk(const std::string& id, const std::string& body, uint32_t declared = UINT32_MAX) {
  return id + Le(declared == UINT32_MAX ? static_cast<uint32_t>(body.size()) : declared, 4) + body;
}

std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  return Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) + Le(bits, 2);
}

std::string Riff(const std::string& chunks) { return "RIFF" + Le(static_cast<uint32_t>(chunks.size() + 4), 4) + "WAVE" + chunks; }

struct WaveCase {
  const char* name;
  std::string bytes;
  bool valid;
  size_t dataOffset;
  size_t dataSize;
};

TEST(WaveReader, ReadsGoodHeadersAndRefusesBrokenOnes) {
  const std::string fmt16 = Chunk("fmt ", Fmt(1, 2, 44100, 16));
  const std::vector<WaveCase> cases = {
      {"plain", Riff(fmt16 + Chunk("data", std::string(8, 'x'))), true, 44, 8},
      {"odd chunk padded", Riff(Chunk("LIST", "abc") + std::string(1, '\0') + fmt16 + Chunk("data", std::string(4, 'x'))), true, 56, 4},
      {"data longer than file", Riff(fmt16 + Chunk("data", std::string(6, 'x'), 1000)), true, 44, 4},
      {"float", Riff(Chunk("fmt ", Fmt(3, 1, 8000, 32)) + Chunk("data", std::string(8, 'x'))), true, 44, 8},
      {"no riff", "RIFX" + Riff(fmt16).substr(4), false, 0, 0},
      {"too short", "RIFF", false, 0, 0},
      {"data before fmt", Riff(Chunk("data", "xxxx") + fmt16), false, 0, 0},
      {"no data", Riff(fmt16), false, 0, 0},
      {"short fmt", Riff(Chunk("fmt ", Fmt(1, 2, 44100, 16).substr(0, 10)) + Chunk("data", "xxxx")), false, 0, 0},
      {"fmt cut off", Riff(Chunk("fmt ", Fmt(1, 2, 44100, 16), 16000)), false, 0, 0},
      {"zero channels", Riff(Chunk("fmt ", Fmt(1, 0, 44100, 16)) + Chunk("data", "xxxx")), false, 0, 0},
      {"12 bits", Riff(Chunk("fmt ", Fmt(1, 1, 44100, 12)) + Chunk("data", "xxxx")), false, 0, 0},
      {"compressed", Riff(Chunk("fmt ", Fmt(2, 1, 44100, 16)) + Chunk("data", "xxxx")), false, 0, 0},
      {"rate 0", Riff(Chunk("fmt ", Fmt(1, 1, 0, 16)) + Chunk("data", "xxxx")), false, 0, 0},
      {"huge chunk", Riff(Chunk("junk", "", 0xFFFFFFF0u) + fmt16), false, 0, 0},
  };
  for (const WaveCase& c : cases) {
    const auto format = ReadWaveHeader(c.bytes);
    ASSERT_EQ(format.has_value(), c.valid) << c.name;
    if (!format) continue;
    EXPECT_EQ(format->dataOffset, c.dataOffset) << c.name;
    EXPECT_EQ(format->dataSize, c.dataSize) << c.name;
  }
}

TEST(Mixer, PercentAndRawValueRoundTrip) {
  for (const MixerRange range : {MixerRange{0, 65535}, MixerRange{-10, 90}, MixerRange{0, 31}}) {
    for (int32_t percent = 0; percent <= 100; ++percent) {
      const int64_t raw = MixerValue(percent, range);
      ASSERT_GE(raw, range.min);
      ASSERT_LE(raw, range.max);
      if (range.max - range.min >= 100) {
        EXPECT_EQ(MixerPercent(raw, range), percent) << percent;
      }
    }
  }
  EXPECT_EQ(MixerValue(150, {0, 65535}), 65535);
  EXPECT_EQ(MixerValue(-3, {-10, 90}), -10);
  EXPECT_EQ(MixerPercent(-10, {-10, 90}), 0);
  EXPECT_EQ(MixerPercent(5, {5, 5}), std::nullopt);
}

TEST(Mixer, LineCodesNameComponentTypes) {
  Runtime runtime;
  ScopedRuntime use(runtime);
  const std::vector<std::tuple<std::string, int32_t, int32_t>> cases = {
      {"0", 0, 4},     {"1", 0, 0x1003}, {"2", 0, 0x1002}, {"3", 0, 2},
      {"4", 0, 7},     {"5", 0, 0x1004}, {"6", 0, 6},      {"-4", 0, 4},
      {"0,1", 1, 4},   {"1;2", 2, 0x1003}, {"", 0, 4},     {"2*2", 0, 7},
  };
  for (const auto& [argument, device, type] : cases) {
    const MixerLine line = ParseMixerLine(argument);
    EXPECT_EQ(line.device, device) << argument;
    EXPECT_EQ(line.componentType, type) << argument;
  }
}

TEST(Mixer, MasterVolumeWrittenReadsBackTheSame) {
  Runtime runtime;
  ScopedRuntime use(runtime);
  const auto mixer = MakeFakeMixer({-10, 90});
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {150, "100"}, {37, "37"}, {0, "0"}, {-5, "0"}, {99, "99"}};
  for (const auto& [written, read] : cases) {
    WriteMasterVolume(*mixer, "0", written);
    EXPECT_EQ(ReadMasterVolume(*mixer, "0"), read) << written;
    EXPECT_EQ(ReadMasterVolume(*mixer, "-4"), read) << written;
  }
  EXPECT_EQ(ReadMasterVolume(*mixer, "0,3"), "");
  EXPECT_EQ(ReadMasterVolume(*MakeFakeMixer({5, 5}), "0"), "");
}

}  // namespace
}  // namespace qz::test
