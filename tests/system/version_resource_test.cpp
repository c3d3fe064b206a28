// Version strings read from program files built in the test: the headers a
// Windows program file has, a resource section holding UTF-16 key/value pairs,
// and every way the headers can point outside the file. Read directly and through
// DATEI.VERSION and DATEI.DATEIVERSION; the icon groups counted for
// DATEI.ANZAHLICONS.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/substitution/substitution.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "support/temp_tree.h"
#include "system/version_resource/ressource.h"
#include "system/version_resource/version_reader.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz::test {
namespace {

void Put16(std::string& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

void Put32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// ASCII text as UTF-16 little-endian; "|" stands for a NUL unit.
std::string U16(std::string_view text) {
  std::string bytes;
  for (const char c : text) {
    bytes += c == '|' ? '\0' : c;
    bytes += '\0';
  }
  return bytes;
}

// The headers of a program file: the PE header at 128, a ".text" and a ".rsrc"
// section; the resource data at 1024.
struct ProgramFile {
  uint32_t peOffset = 128;
  uint16_t sectionCount = 2;
  uint16_t optionalSize = 224;
  uint32_t rawOffset = 1024;
  std::optional<uint32_t> rawSize;  // the data's size unless given
  std::string data;

  std::string Bytes() const {
    std::string bytes(1024, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    Put32(bytes, 60, peOffset);
    if (uint64_t{peOffset} + 24 <= bytes.size()) {
      bytes.replace(peOffset, 4, std::string("PE\0\0", 4));
      Put16(bytes, peOffset + 6, sectionCount);
      Put16(bytes, peOffset + 20, optionalSize);
    }
    const size_t table = 128 + 24 + 224;
    bytes.replace(table, 5, ".text");
    bytes.replace(table + 40, 5, ".rsrc");
    Put32(bytes, table + 40 + 16, rawSize.value_or(static_cast<uint32_t>(data.size())));
    Put32(bytes, table + 40 + 20, rawOffset);
    return bytes + data;
  }
};

const std::string kVersionBlock = U16("VS_VERSION_INFO|StringFileInfo|") +
                                  U16("FileVersion||5.6.7|ProductVersion|1.2.3.4|") +
                                  U16("CompanyName|Quazor \xE4|");

std::optional<std::string> Value(const ProgramFile& file, std::string_view key) {
  const std::string bytes = file.Bytes();
  const MemorySource source(bytes);
  const std::optional<ResourceSection> section = FindRsrcSection(source);
  if (!section) return "";
  const std::u16string wide(key.begin(), key.end());
  const VersionValue value = FindVersionValue(source, *section, wide);
  if (value.status == VersionValue::Status::kUnreadable) return std::nullopt;
  return std::string(value.text.begin(), value.text.end());
}

TEST(VersionResource, ValuesFollowTheirKeysWithOrWithoutPadding) {
  ProgramFile file;
  file.data = kVersionBlock;
  EXPECT_EQ(Value(file, "ProductVersion"), "1.2.3.4");
  EXPECT_EQ(Value(file, "productversion"), "1.2.3.4");
  EXPECT_EQ(Value(file, "FileVersion"), "5.6.7");
  EXPECT_EQ(Value(file, "LegalCopyright"), "");
}

TEST(VersionResource, TheFirstBlockThatHoldsTheKeyAnswers) {
  ProgramFile file;
  file.data = U16("Dialog|FileVersion|aus dem Dialog|") +
              U16("ProductVersion|2.0 deutsch|ProductVersion|2.0 english|") + kVersionBlock;
  EXPECT_EQ(Value(file, "FileVersion"), "aus dem Dialog");
  EXPECT_EQ(Value(file, "ProductVersion"), "2.0 deutsch");
  // A key at an odd byte offset is not found.
  file.data = "x" + U16("ProductVersion|3.0|");
  EXPECT_EQ(Value(file, "ProductVersion"), "");
}

TEST(VersionResource, HeadersOutsideTheFileGiveNothing) {
  ProgramFile fine;
  fine.data = kVersionBlock;
  ProgramFile cases[8];
  for (ProgramFile& broken : cases) broken = fine;
  cases[0].peOffset = 40;
  cases[1].peOffset = 0xFFFFFFF0;
  cases[2].sectionCount = 0;
  cases[3].optionalSize = 9;
  cases[4].optionalSize = 1001;
  cases[5].rawOffset = 0;
  cases[6].rawOffset = 0xFFFFFF00;
  cases[7].rawSize = static_cast<uint32_t>(kVersionBlock.size() + 1);
  for (const ProgramFile& broken : cases) EXPECT_EQ(Value(broken, "ProductVersion"), "");

  // A section table that runs past the end, and bytes that are no program file.
  ProgramFile table = fine;
  table.sectionCount = 60000;
  table.rawOffset = 2000;
  table.data.clear();
  EXPECT_EQ(Value(table, "ProductVersion"), "");
  for (const std::string& bytes : {std::string(), std::string("MZ"), std::string(70, '\xFF')}) {
    EXPECT_FALSE(FindRsrcSection(MemorySource(bytes)));
  }
}

TEST(VersionResource, AValueWithoutEndIsUnreadableAndOneAtTheEndStopsThere) {
  ProgramFile file;
  file.data = U16("ProductVersion|" + std::string(120, '9'));
  EXPECT_EQ(Value(file, "ProductVersion"), std::nullopt);
  file.data = U16("ProductVersion|" + std::string(50, '9'));
  EXPECT_EQ(Value(file, "ProductVersion"), std::string(50, '9'));
  file.data = U16("ProductVersion|");
  EXPECT_EQ(Value(file, "ProductVersion"), "");
}

// A resource directory at the section's start: icons (3), icon groups (14) and
// the version (16), each a subdirectory whose header counts its entries
// (named, numbered).
std::string ResourceDirectory(uint16_t namedGroups, uint16_t numberedGroups) {
  std::string bytes(88, '\0');
  Put16(bytes, 14, 3);
  const uint32_t types[] = {3, 14, 16};
  for (uint32_t i = 0; i < 3; ++i) {
    Put32(bytes, 16 + i * 8, types[i]);
    Put32(bytes, 20 + i * 8, 0x80000000u | (40 + i * 16));
    Put16(bytes, 40 + i * 16 + 14, 1);
  }
  Put16(bytes, 56 + 12, namedGroups);
  Put16(bytes, 56 + 14, numberedGroups);
  return bytes;
}

uint32_t GroupIcons(const std::string& data) {
  ProgramFile file;
  file.data = data;
  const std::string bytes = file.Bytes();
  const MemorySource source(bytes);
  const std::optional<ResourceSection> section = FindRsrcSection(source);
  return section ? CountResources(source, *section, kResourceGroupIcon) : 99;
}

TEST(VersionResource, IconGroupsAreCountedThroughTheResourceDirectory) {
  EXPECT_EQ(GroupIcons(ResourceDirectory(1, 2) + kVersionBlock), 3u);
  EXPECT_EQ(GroupIcons(ResourceDirectory(0, 0)), 0u);
  // No icon-group type; a directory that claims more entries than the section
  // holds; a subdirectory offset past the section's end; a group that is a leaf.
  std::string noGroups = ResourceDirectory(0, 1);
  Put32(noGroups, 24, 5);
  EXPECT_EQ(GroupIcons(noGroups), 0u);
  std::string tooMany = ResourceDirectory(0, 1);
  Put16(tooMany, 12, 0xFFFF);
  Put16(tooMany, 14, 0xFFFF);
  EXPECT_EQ(GroupIcons(tooMany.substr(0, 24)), 0u);
  std::string outside = ResourceDirectory(0, 1);
  Put32(outside, 28, 0x80000000u | 0x7FFFFFF0u);
  EXPECT_EQ(GroupIcons(outside), 0u);
  std::string leaf = ResourceDirectory(0, 1);
  Put32(leaf, 28, 56);
  EXPECT_EQ(GroupIcons(leaf), 0u);
  EXPECT_EQ(GroupIcons(std::string(10, '\0')), 0u);
}

TEST(VersionResource, DateiVersionAndDateiDateiversion) {
  Runtime runtime;
  ScopedRuntime use(runtime);
  RegisterSysVars();
  RegisterWindowSysVars();
  TempTree tree;
  ProgramFile file;
  file.data = ResourceDirectory(0, 2) + kVersionBlock;
  const std::string program = ToScriptPath(tree.Write("prog.exe", file.Bytes()));
  const std::string text = ToScriptPath(tree.Write("text.txt", "kein Programm"));
  EXPECT_EQ(SubstVars("[Qz.DATEI.VERSION " + program + "]"), "1.2.3.4");
  EXPECT_EQ(SubstVars("[Qz.DATEI.DATEIVERSION " + program + "]"), "5.6.7");
  EXPECT_EQ(SubstVars("[Qz.DATEI.VERSION(CompanyName) " + program + "]"), "Quazor \xE4");
  EXPECT_EQ(SubstVars("[Qz.DATEI.VERSION " + text + "]"), "");
  EXPECT_EQ(SubstVars("[Qz.DATEI.VERSION " + program + ".fehlt]"), "");
  EXPECT_EQ(SubstVars("[Qz.DATEI.ANZAHLICONS " + program + "]"), "2");

  clRessource resource;
  resource.SetFilename(program);
  int32_t length = 0;
  EXPECT_EQ(resource.GetVInfo("FileVersion", &length), "5.6.7");
  EXPECT_EQ(length, 5);
  resource.Dispose();
  EXPECT_EQ(resource.GetVInfo("FileVersion"), "");
}

}  // namespace
}  // namespace qz::test
