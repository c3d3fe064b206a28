// The animation clip reader and the module resource reader on hand-built files:
// the kinds of clip that play, the pixels and their order, the run-length codes
// drawn over the frame before, and every way a file can be cut, bent or absurd.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/video/avi_clip.h"
#include "media/video/avi_resource.h"
#include "media/video/cl_animation.h"
#include "support/avi_fixtures.h"

namespace qz::test {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
const std::vector<uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

// Two rows of four pixels stored bottom row first: bottom 0 1 2 3, top 3 2 1 0.
AviLayout PaletteClip() {
  AviLayout layout;
  layout.palette = kPalette;
  layout.frames = {std::string("\x00\x01\x02\x03\x03\x02\x01\x00", 8)};
  return layout;
}

TEST(AviClip, ReadsTheKindsThatPlay) {
  struct Case {
    const char* name;
    AviLayout layout;
    std::vector<uint32_t> firstFrame;  // top-down
    uint32_t firstPixel;
  };
  AviLayout topDown = PaletteClip();
  topDown.height = -2;
  AviLayout rgb;
  rgb.width = 1;
  rgb.height = 2;
  rgb.bits = 24;
  // Rows of 4 bytes (3 and one pad), bottom first: blue, then red (BGR order).
  rgb.frames = {std::string("\xFF\x00\x00\x00\x00\x00\xFF\x00", 8)};
  AviLayout rle = PaletteClip();
  rle.compression = 1;
  // Bottom row: four of colour 1; end of line; top row: the three stored 2 3 1
  // (and a pad byte), then one of 0.
  rle.frames = {std::string("\x04\x01\x00\x00\x00\x03\x02\x03\x01\x00\x01\x00\x00\x01", 14)};
  const std::vector<Case> cases = {
      {"palette, bottom-up",
       PaletteClip(),
       {kOpaque | 0x0000FF, kOpaque | 0x00FF00, kOpaque | 0xFF0000, kOpaque, kOpaque,
        kOpaque | 0xFF0000, kOpaque | 0x00FF00, kOpaque | 0x0000FF},
       kOpaque},
      {"palette, top-down",
       topDown,
       {kOpaque, kOpaque | 0xFF0000, kOpaque | 0x00FF00, kOpaque | 0x0000FF, kOpaque | 0x0000FF,
        kOpaque | 0x00FF00, kOpaque | 0xFF0000, kOpaque},
       kOpaque},
      {"24 bits", rgb, {kOpaque | 0xFF0000, kOpaque | 0x0000FF}, kOpaque | 0x0000FF},
      {"RLE8",
       rle,
       {kOpaque | 0x00FF00, kOpaque | 0x0000FF, kOpaque | 0xFF0000, kOpaque, kOpaque | 0xFF0000,
        kOpaque | 0xFF0000, kOpaque | 0xFF0000, kOpaque | 0xFF0000},
       kOpaque | 0xFF0000},
  };
  for (const Case& c : cases) {
    const auto clip = ReadAviClip(MakeAvi(c.layout));
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip->frames.size(), 1u) << c.name;
    EXPECT_EQ(clip->frames.at(0), c.firstFrame) << c.name;
    EXPECT_EQ(clip->firstPixel, c.firstPixel) << c.name;
    EXPECT_EQ(clip->frameMs, 50) << c.name;
  }
}

TEST(AviClip, RunLengthFramesDrawOverTheFrameBefore) {
  AviLayout layout = PaletteClip();
  layout.compression = 1;
  layout.frames = {std::string("\x04\x01\x00\x00\x04\x02\x00\x01", 8),
                 // Skip two right and stay on the row, then one pixel of colour 3.
                 std::string("\x00\x02\x02\x00\x01\x03\x00\x01", 8),
                 std::string()};
  const auto clip = ReadAviClip(MakeAvi(layout));
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->frames.size(), 3u);
  const uint32_t red = kOpaque | 0xFF0000;
  const uint32_t green = kOpaque | 0x00FF00;
  const uint32_t blue = kOpaque | 0x0000FF;
  EXPECT_EQ(clip->frames[0], (std::vector<uint32_t>{green, green, green, green, red, red, red, red}));
  EXPECT_EQ(clip->frames[1], (std::vector<uint32_t>{green, green, green, green, red, red, blue, red}));
  // An empty frame shows the one before again.
  EXPECT_EQ(clip->frames[2], clip->frames[1]);
}

TEST(AviClip, RefusesWhatCannotPlay) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string good = MakeAvi(PaletteClip());
  const auto with = [](auto change) {
    AviLayout layout = PaletteClip();
    change(layout);
    return MakeAvi(layout);
  };
  std::vector<Case> cases = {
      {"empty", ""},
      {"not RIFF", "RIFX" + good.substr(4)},
      {"no AVI form", good.substr(0, 8) + "WAVE" + good.substr(12)},
      {"RIFF size below its form", good.substr(0, 4) + std::string("\x02\x00\x00\x00", 4) + good.substr(8)},
      {"wider than the limit", with([](AviLayout& s) { s.width = 16385; })},
      {"taller than the limit", with([](AviLayout& s) { s.height = -16385; })},
      {"no width", with([](AviLayout& s) { s.width = 0; })},
      {"16 bits", with([](AviLayout& s) { s.bits = 16; })},
      {"RLE4", with([](AviLayout& s) { s.compression = 2; })},
      {"RLE8 top-down", with([](AviLayout& s) { s.compression = 1; s.height = -2; })},
      {"frame too short", with([](AviLayout& s) { s.frames = {"\x01\x02"}; })},
      {"no frames", with([](AviLayout& s) { s.frames.clear(); })},
      {"absurd size, no data", with([](AviLayout& s) { s.width = 16384; s.height = 16384; })},
  };
  for (size_t cut = 12; cut < good.size(); cut += 7)
    cases.push_back({"truncated", good.substr(0, cut)});
  for (const Case& c : cases) EXPECT_FALSE(ReadAviClip(c.bytes)) << c.name << " " << c.bytes.size();
}

TEST(AviClip, FramesStayWithinThePixelBudget) {
  AviLayout layout;
  layout.width = 1024;
  layout.height = 1024;
  layout.palette = kPalette;
  // Empty frames repeat the one before: cheap to store, costly to decode.
  layout.frames = {std::string(1024 * 1024, '\x01')};
  for (int i = 0; i < 40; ++i) layout.frames.push_back({});
  const auto clip = ReadAviClip(MakeAvi(layout));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frames.size(), kMaxClipPixels / (1024 * 1024));
}

TEST(AviResource, FindsNumberedClipsOfTheAviType) {
  const std::string first = MakeAvi(PaletteClip());
  const std::string second = "second clip";
  const std::string module = MakeModule({{150, first}, {151, second}});
  const MemorySource source(module);
  EXPECT_TRUE(IsWindowsModule(source));
  EXPECT_EQ(ReadAviResource(source, 150), first);
  EXPECT_EQ(ReadAviResource(source, 151), second);
  EXPECT_FALSE(ReadAviResource(source, 152));
  EXPECT_FALSE(ReadAviResource(source, 0));
}

TEST(AviResource, RefusesBrokenModules) {
  const std::string module = MakeModule({{7, MakeAvi(PaletteClip())}});
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string otherType = module;
  otherType.replace(otherType.find(std::string("A\0V\0I\0", 6)), 6, std::string("B\0M\0P\0", 6));
  std::string wideSize = module;
  // The size of the one data entry: far past the section.
  const size_t dataEntry = 0x200 + 24 + 24 + 24;
  wideSize.replace(dataEntry + 4, 4, std::string("\xFF\xFF\xFF\x7F", 4));
  std::string loop = module;
  // The type's entry points back at the root directory.
  loop.replace(0x200 + 16 + 4, 4, std::string("\x00\x00\x00\x80", 4));
  std::vector<Case> cases = {
      {"empty", ""},
      {"no MZ", "ZM" + module.substr(2)},
      {"no PE signature", module.substr(0, 0x40) + "PX" + module.substr(0x42)},
      {"PE offset past the end", module.substr(0, 60) + std::string("\xFF\xFF\xFF\x00", 4) + module.substr(64)},
      {"other resource type", otherType},
      {"data past the section", wideSize},
      {"directory loop", loop},
  };
  for (size_t cut = 0; cut < module.size(); cut += 29) cases.push_back({"truncated", module.substr(0, cut)});
  for (const Case& c : cases) {
    const MemorySource source(c.bytes);
    EXPECT_FALSE(ReadAviResource(source, 7)) << c.name << " " << c.bytes.size();
  }
}

TEST(AnimationRange, PacksSixteenBitsEach) {
  struct Case {
    int32_t from;
    int32_t to;
    uint32_t packed;
  };
  const Case cases[] = {
      {0, -1, 0xFFFF0000u}, {3, 7, 0x00070003u}, {0x12345, 0x6789A, 0x789A2345u}, {-1, 0, 0x0000FFFFu}};
  for (const Case& c : cases) EXPECT_EQ(clAnimation::PackPlayRange(c.from, c.to), c.packed) << c.from;
}

}  // namespace
}  // namespace qz::test
