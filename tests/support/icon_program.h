#pragma once
// Windows program files with icons, built byte by byte for the tests: the
// headers (the PE header at 128, a ".text" and a ".rsrc" section), and a
// resource section whose directory holds the icon groups (type 14) and their
// images (type 3), each in one language. Every image is a 16 x 16 icon of one
// colour. The fields are public so that a test can break one of them.
#include <cstdint>
#include <string>
#include <vector>

#include "support/little_endian.h"

namespace qz::test {

// A 16 x 16 icon image of 32 bits a pixel in one colour (0xAARRGGBB), with its
// transparency mask all clear.
inline std::string IconDib(uint32_t argb) {
  constexpr int kSide = 16;
  std::string dib(40, '\0');
  Put32At(dib, 0, 40);
  Put32At(dib, 4, kSide);
  Put32At(dib, 8, 2 * kSide);  // the colour rows and the mask rows
  Put16At(dib, 12, 1);
  Put16At(dib, 14, 32);
  std::string pixel(4, '\0');
  Put32At(pixel, 0, argb);
  for (int i = 0; i < kSide * kSide; ++i) dib += pixel;
  dib += std::string(kSide * 4, '\0');  // mask rows of 16 bits padded to 32
  return dib;
}

struct IconProgram {
  static constexpr uint32_t kVirtualAddress = 0x3000;
  static constexpr uint32_t kSectionAt = 1024;

  // One group per colour, group i holding image number 100 + i.
  std::vector<uint32_t> colors = {0xFF2050A0};
  // Breakage: added to the address of every data entry, the group count claimed,
  // the image number a group names, and the section's size in the headers.
  int64_t addressShift = 0;
  int32_t groupCountShift = 0;
  uint16_t missingImageNumber = 0;  // 0: the group names its own image
  int64_t sizeShift = 0;

  std::string Section() const {
    const uint32_t n = static_cast<uint32_t>(colors.size());
    constexpr uint32_t kSub = 0x80000000;
    // Directories: root (2 entries), icons (n), groups (n), then 2n language
    // directories of one entry, then 2n data entries, then the data.
    const uint32_t root = 0;
    const uint32_t icons = 16 + 2 * 8;
    const uint32_t groups = icons + 16 + n * 8;
    const uint32_t languages = groups + 16 + n * 8;
    const uint32_t dataEntries = languages + 2 * n * 24;
    uint32_t data = dataEntries + 2 * n * 16;
    std::string section(data, '\0');
    auto directory = [&section](uint32_t at, uint16_t count) { Put16At(section, at + 14, count); };
    auto entry = [&section](uint32_t directoryAt, uint32_t i, uint32_t name, uint32_t target) {
      Put32At(section, directoryAt + 16 + i * 8, name);
      Put32At(section, directoryAt + 16 + i * 8 + 4, target);
    };
    directory(root, 2);
    entry(root, 0, 3, kSub | icons);
    entry(root, 1, 14, kSub | groups);
    directory(icons, static_cast<uint16_t>(n));
    directory(groups, static_cast<uint16_t>(n));
    for (uint32_t i = 0; i < 2 * n; ++i) {
      const uint32_t language = languages + i * 24;
      directory(language, 1);
      entry(language, 0, 0x409, dataEntries + i * 16);
      if (i < n) {
        entry(icons, i, 100 + i, kSub | language);
      } else {
        entry(groups, i - n, 1 + (i - n), kSub | language);
      }
    }
    for (uint32_t i = 0; i < 2 * n; ++i) {
      std::string block;
      if (i < n) {
        block = IconDib(colors[i]);
      } else {
        const uint32_t image = i - n;
        block.assign(6 + 14, '\0');
        Put16At(block, 2, 1);
        Put16At(block, 4, static_cast<uint16_t>(1 + groupCountShift));
        block[6] = 16;
        block[7] = 16;
        Put16At(block, 10, 1);
        Put16At(block, 12, 32);
        Put32At(block, 14, static_cast<uint32_t>(IconDib(0).size()));
        Put16At(block, 18,
                missingImageNumber ? missingImageNumber : static_cast<uint16_t>(100 + image));
      }
      Put32At(section, dataEntries + i * 16,
              static_cast<uint32_t>(kVirtualAddress + data + addressShift));
      Put32At(section, dataEntries + i * 16 + 4, static_cast<uint32_t>(block.size()));
      section += block;
      data += static_cast<uint32_t>(block.size());
    }
    return section;
  }

  std::string Bytes() const {
    const std::string section = Section();
    std::string bytes(kSectionAt, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    Put32At(bytes, 60, 128);
    bytes.replace(128, 4, std::string("PE\0\0", 4));
    Put16At(bytes, 128 + 6, 2);
    Put16At(bytes, 128 + 20, 224);
    const size_t table = 128 + 24 + 224;
    bytes.replace(table, 5, ".text");
    bytes.replace(table + 40, 5, ".rsrc");
    Put32At(bytes, table + 40 + 12, kVirtualAddress);
    Put32At(bytes, table + 40 + 16, static_cast<uint32_t>(section.size() + sizeShift));
    Put32At(bytes, table + 40 + 20, kSectionAt);
    return bytes + section;
  }
};

}  // namespace qz::test
