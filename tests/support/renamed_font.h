#pragma once
// A TrueType font of a family no machine has: a system font whose naming table
// is replaced by one that names only the given family (Windows platform, US
// English: family, style "Regular", full name, PostScript name). The new table
// goes to the end of the file and the table directory points at it, so every
// other table stays where it was.
#include <cstdint>
#include <optional>
#include <string>

#include "support/file_bytes.h"

namespace qz::test {

inline void PutBigEndian(std::string& bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes[at + i] = static_cast<char>(value >> (8 * (size - 1 - i)));
  }
}

inline uint32_t GetBigEndian(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

inline std::string FontNameTable(const std::string& family) {
  std::string postScript;
  for (const char c : family) {
    if (c != ' ') postScript += c;
  }
  struct Name {
    uint32_t id;
    std::string text;
  };
  const Name names[] = {{1, family}, {2, "Regular"}, {4, family}, {6, postScript}};
  constexpr int kCount = 4;
  std::string table(6 + 12 * kCount, '\0');
  PutBigEndian(table, 2, kCount, 2);
  PutBigEndian(table, 4, static_cast<uint32_t>(table.size()), 2);
  std::string strings;
  for (int i = 0; i < kCount; ++i) {
    const size_t record = 6 + 12 * i;
    PutBigEndian(table, record, 3, 2);           // Windows
    PutBigEndian(table, record + 2, 1, 2);       // Unicode BMP
    PutBigEndian(table, record + 4, 0x0409, 2);  // US English
    PutBigEndian(table, record + 6, names[i].id, 2);
    PutBigEndian(table, record + 8, static_cast<uint32_t>(2 * names[i].text.size()), 2);
    PutBigEndian(table, record + 10, static_cast<uint32_t>(strings.size()), 2);
    for (const char c : names[i].text) {  // ASCII names as UTF-16BE
      strings += '\0';
      strings += c;
    }
  }
  return table + strings;
}

// The font's bytes with the new naming table, or nothing when `systemFont`
// cannot be read or has no naming table.
inline std::optional<std::string> RenamedFont(const std::string& systemFont,
                                              const std::string& family) {
  std::string font = ReadFileBytes(systemFont);
  if (font.size() < 12) return std::nullopt;
  const uint32_t tables = GetBigEndian(font, 4, 2);
  for (uint32_t i = 0; i < tables; ++i) {
    const size_t record = 12 + 16 * size_t{i};
    if (record + 16 > font.size()) return std::nullopt;
    if (font.compare(record, 4, "name") != 0) continue;
    font.resize((font.size() + 3) / 4 * 4, '\0');
    std::string table = FontNameTable(family);
    const size_t length = table.size();
    table.resize((length + 3) / 4 * 4, '\0');
    uint32_t checksum = 0;
    for (size_t at = 0; at < table.size(); at += 4) checksum += GetBigEndian(table, at, 4);
    PutBigEndian(font, record + 4, checksum, 4);
    PutBigEndian(font, record + 8, static_cast<uint32_t>(font.size()), 4);
    PutBigEndian(font, record + 12, static_cast<uint32_t>(length), 4);
    return font + table;
  }
  return std::nullopt;
}

}  // namespace qz::test
