// The program carries its display module in a section of its own file. Finding
// a section reads the file's headers, so a file that is no ELF file, is cut
// short or names a section beyond its end gives nothing rather than bytes from
// anywhere.
#include <gtest/gtest.h>
#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/libraries/embedded_module.h"
#include "support/file_bytes.h"
#include "support/temp_tree.h"

namespace qz::test {
namespace {

std::optional<FileSection> SectionOf(const std::string& path, const std::string& name) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<FileSection> section = FindElfSection(fd, name);
  ::close(fd);
  return section;
}

TEST(EmbeddedModule, TheProgramCarriesTheDisplayModuleAsASharedObject) {
  const std::optional<FileSection> section = SectionOf(QUAZOR_BINARY, ".quazor_display");
  ASSERT_TRUE(section.has_value());
  const std::string program = ReadFileBytes(QUAZOR_BINARY);
  ASSERT_LE(section->offset + section->size, program.size());
  const std::string module = program.substr(section->offset, section->size);
  Elf64_Ehdr header{};
  ASSERT_GE(module.size(), sizeof header);
  std::memcpy(&header, module.data(), sizeof header);
  EXPECT_EQ(std::memcmp(header.e_ident, ELFMAG, SELFMAG), 0);
  EXPECT_EQ(header.e_type, ET_DYN);
  EXPECT_FALSE(SectionOf(QUAZOR_BINARY, ".no_such_section").has_value());
}

TEST(EmbeddedModule, ABrokenFileGivesNoSection) {
  const std::string program = ReadFileBytes(QUAZOR_BINARY);
  Elf64_Ehdr header{};
  std::memcpy(&header, program.data(), sizeof header);
  // The section table moved past the end of the file.
  std::string tableBeyondEnd = program;
  Elf64_Ehdr moved = header;
  moved.e_shoff = program.size() - 8;
  std::memcpy(tableBeyondEnd.data(), &moved, sizeof moved);
  // A name table index beyond the table.
  std::string badNames = program;
  Elf64_Ehdr names = header;
  names.e_shstrndx = names.e_shnum;
  std::memcpy(badNames.data(), &names, sizeof names);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"an empty file", ""},
      {"a text", "no program at all"},
      {"the header cut short", program.substr(0, sizeof header / 2)},
      {"the file cut before its section table", program.substr(0, program.size() / 2)},
      {"the section table beyond the end", tableBeyondEnd},
      {"the name table beyond the section table", badNames},
  };
  TempTree folder;
  for (const auto& c : cases) {
    const std::string path = folder.Path() + "/broken";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_FALSE(SectionOf(path, ".quazor_display").has_value()) << c.what;
  }
}

}  // namespace
}  // namespace qz::test
