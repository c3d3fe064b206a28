#pragma once
// The version strings of a Windows program file ("ProductVersion", "FileVersion",
// "CompanyName", ...), read from the file's bytes without loading it: the
// resource section is found through the headers (the offset of the PE header at
// byte 60, the section count, the size of the optional header, then the section
// table, 40 bytes an entry) and searched, as UTF-16 code units from its first
// byte, for the key followed by a NUL, without regard to case. The value follows
// that NUL, after one NUL unit of padding where there is one, up to its own NUL.
// So the first block that holds the key answers, even a resource other than the
// version block.
//
// Every offset and size is checked against the length of the input before
// anything is read; a section that reaches past the end counts as none. The
// section is searched a piece at a time, so memory stays small whatever size the
// headers claim, and a value is read from at most 200 bytes, the bytes after the
// end of the input counting as NUL.
//
// Beside the strings, the resources of one type are counted (the icon groups
// that make a program file's icons) through the resource directory at the start
// of the section, its offsets checked against the section.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qz {

// What the reader reads from: a file, or bytes in memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() const = 0;
  // Reads count bytes at offset; false unless all of them are there.
  virtual bool ReadAt(uint64_t offset, void* out, size_t count) const = 0;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(uint64_t offset, void* out, size_t count) const override;

 private:
  std::string_view bytes_;
};

struct ResourceSection {
  uint64_t offset = 0;  // of its raw data in the input
  uint64_t size = 0;
  // The address the section is loaded at: the resource directory's data entries
  // give their data by such addresses.
  uint64_t virtualAddress = 0;
};

// The first section whose name begins with ".rsrc"; nothing when the headers are
// out of bounds or there is no such section inside the input.
std::optional<ResourceSection> FindRsrcSection(const ByteSource& source);

struct VersionValue {
  enum class Status { kFound, kMissing, kUnreadable };
  Status status = Status::kMissing;
  std::u16string text;
};

// The value of a key (UTF-16) in the section; kUnreadable when no NUL ends the
// value within the 100 code units after the key's NUL.
VersionValue FindVersionValue(const ByteSource& source, const ResourceSection& section,
                              std::u16string_view key);

// Resource types.
inline constexpr uint32_t kResourceIcon = 3;
inline constexpr uint32_t kResourceGroupIcon = 14;

// The resource directory, read only where a record lies wholly inside the
// section; offsets count from the section's start. A directory's entries are its
// named ones, then its numbered ones; an entry's target with the high bit set is a
// subdirectory, else a data entry.
inline constexpr uint32_t kSubdirectory = 0x80000000;

struct DirectoryEntry {
  uint32_t name = 0;  // a number, or with the high bit set the offset of a name
  uint32_t target = 0;
};

std::optional<uint16_t> ReadSection16(const ByteSource& source, const ResourceSection& section,
                                      uint64_t offset);
std::optional<uint32_t> ReadSection32(const ByteSource& source, const ResourceSection& section,
                                      uint64_t offset);
// The number of entries of the directory at offset; 0 when it is unreadable.
uint32_t DirectoryEntryCount(const ByteSource& source, const ResourceSection& section,
                             uint64_t directory);
std::optional<DirectoryEntry> DirectoryEntryAt(const ByteSource& source,
                                               const ResourceSection& section, uint64_t directory,
                                               uint32_t index);

// The number of resources of a type (named and numbered) in the section's
// resource directory; 0 when the type is missing or the directory is unreadable.
uint32_t CountResources(const ByteSource& source, const ResourceSection& section, uint32_t type);

}  // namespace qz
