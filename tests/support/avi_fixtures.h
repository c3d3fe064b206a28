#pragma once
// Hand-built animation clips and Windows modules for the clip and resource
// readers: a RIFF "AVI " file with one video stream (8-bit palette or 24-bit
// uncompressed, or RLE8 data given as it stands), and a minimal PE file whose
// resource section holds numbered clips under the named type "AVI".
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qz::test {

inline void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}
inline void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  Put32(out, static_cast<uint32_t>(body.size()));
  out += body;
  if (body.size() % 2 != 0) out += '\0';
  return out;
}
inline std::string List(const std::string& type, const std::string& body) {
  return Chunk("LIST", type + body);
}

struct AviLayout {
  int32_t width = 4;
  int32_t height = 2;  // negative: top-down rows
  uint16_t bits = 8;
  uint32_t compression = 0;  // 0 uncompressed, 1 RLE8
  uint32_t microsPerFrame = 50000;
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  std::vector<std::string> frames;  // the stored bytes of each frame
};

inline std::string MakeAvi(const AviLayout& layout) {
  std::string avih;
  Put32(avih, layout.microsPerFrame);
  avih += std::string(28, '\0');
  Put32(avih, static_cast<uint32_t>(layout.width));
  Put32(avih, static_cast<uint32_t>(layout.height < 0 ? -layout.height : layout.height));
  avih += std::string(16, '\0');
  std::string strh = "vids";
  strh += std::string(52, '\0');
  std::string strf;
  Put32(strf, 40);
  Put32(strf, static_cast<uint32_t>(layout.width));
  Put32(strf, static_cast<uint32_t>(layout.height));
  Put16(strf, 1);
  Put16(strf, layout.bits);
  Put32(strf, layout.compression);
  strf += std::string(12, '\0');
  Put32(strf, static_cast<uint32_t>(layout.palette.size()));
  Put32(strf, 0);
  for (uint32_t colour : layout.palette) Put32(strf, colour);
  std::string movi;
  for (const std::string& frame : layout.frames)
    movi += Chunk(layout.compression == 1 ? "00dc" : "00db", frame);
  const std::string body = "AVI " + List("hdrl", Chunk("avih", avih) +
                                                     List("strl", Chunk("strh", strh) + Chunk("strf", strf))) +
                           List("movi", movi);
  return Chunk("RIFF", body);
}

// A module with the clips as resources of the type "AVI", each under its number
// in one language; the section starts at file offset 0x200 and address 0x1000.
inline std::string MakeModule(const std::vector<std::pair<uint32_t, std::string>>& clips) {
  constexpr uint32_t kSectionOffset = 0x200;
  constexpr uint32_t kSectionAddress = 0x1000;
  // Layout of the section: root directory (1 named entry), the type directory
  // (n numbered entries), n language directories (1 entry each), n data
  // entries, the name "AVI", then the clips.
  const auto n = static_cast<uint32_t>(clips.size());
  const uint32_t root = 0;
  const uint32_t typeDir = root + 16 + 8;
  const uint32_t languageDirs = typeDir + 16 + 8 * n;
  const uint32_t dataEntries = languageDirs + 24 * n;
  const uint32_t name = dataEntries + 16 * n;
  uint32_t data = name + 8;
  std::string section;
  Put32(section, 0);
  Put32(section, 0);
  Put32(section, 0);
  Put16(section, 1);  // named entries
  Put16(section, 0);
  Put32(section, 0x80000000u | name);
  Put32(section, 0x80000000u | typeDir);
  Put32(section, 0);
  Put32(section, 0);
  Put32(section, 0);
  Put16(section, 0);
  Put16(section, static_cast<uint16_t>(n));
  for (uint32_t i = 0; i < n; ++i) {
    Put32(section, clips[i].first);
    Put32(section, 0x80000000u | (languageDirs + 24 * i));
  }
  for (uint32_t i = 0; i < n; ++i) {
    Put32(section, 0);
    Put32(section, 0);
    Put32(section, 0);
    Put16(section, 0);
    Put16(section, 1);
    Put32(section, 0x0407);
    Put32(section, dataEntries + 16 * i);
  }
  for (uint32_t i = 0; i < n; ++i) {
    Put32(section, kSectionAddress + data);
    Put32(section, static_cast<uint32_t>(clips[i].second.size()));
    Put32(section, 0);
    Put32(section, 0);
    data += static_cast<uint32_t>(clips[i].second.size());
  }
  Put16(section, 3);
  for (char c : std::string("AVI")) Put16(section, static_cast<uint8_t>(c));
  for (const auto& clip : clips) section += clip.second;

  std::string file = "MZ";
  file.resize(60, '\0');
  Put32(file, 0x40);
  file += "PE";
  file += std::string(2, '\0');
  Put16(file, 0x14C);  // machine
  Put16(file, 1);      // sections
  file += std::string(12, '\0');
  Put16(file, 0xE0);  // optional header size
  Put16(file, 0x2102);
  file += std::string(0xE0, '\0');
  std::string header = ".rsrc";
  header.resize(8, '\0');
  Put32(header, static_cast<uint32_t>(section.size()));
  Put32(header, kSectionAddress);
  Put32(header, static_cast<uint32_t>(section.size()));
  Put32(header, kSectionOffset);
  header += std::string(16, '\0');
  file += header;
  file.resize(kSectionOffset, '\0');
  return file + section;
}

}  // namespace qz::test
