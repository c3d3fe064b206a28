#include "media/video/avi_resource.h"

namespace qz {
namespace {

constexpr uint64_t kHeaderOffsetAt = 60;
constexpr char16_t kAviType[] = u"AVI";
constexpr uint32_t kAviTypeLength = 3;

std::optional<uint64_t> ResourceSubdirectory(const DirectoryEntry& entry) {
  if ((entry.target & kSubdirectory) == 0) return std::nullopt;
  return entry.target & ~kSubdirectory;
}

char16_t FoldAscii(char16_t unit) {
  return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

// A named entry's name (a length, then UTF-16 units) equals "AVI" without regard to case.
bool NamesAviType(const ByteSource& source, const ResourceSection& section, uint32_t name) {
  if ((name & kSubdirectory) == 0) return false;
  const uint64_t at = name & ~kSubdirectory;
  const std::optional<uint16_t> length = ReadSection16(source, section, at);
  if (!length || *length != kAviTypeLength) return false;
  for (uint32_t i = 0; i < kAviTypeLength; ++i) {
    const std::optional<uint16_t> unit = ReadSection16(source, section, at + 2 + i * 2);
    if (!unit || FoldAscii(static_cast<char16_t>(*unit)) != kAviType[i]) return false;
  }
  return true;
}

// The subdirectory of the first entry the test accepts.
template <class Accept>
std::optional<uint64_t> FindResourceEntry(const ByteSource& source, const ResourceSection& section,
                                  uint64_t directory, Accept accept) {
  const uint32_t entries = DirectoryEntryCount(source, section, directory);
  for (uint32_t index = 0; index < entries; ++index) {
    const std::optional<DirectoryEntry> entry = DirectoryEntryAt(source, section, directory, index);
    if (!entry) return std::nullopt;
    if (accept(entry->name)) return ResourceSubdirectory(*entry);
  }
  return std::nullopt;
}

}  // namespace

bool IsWindowsModule(const ByteSource& source) {
  char mz[2] = {};
  unsigned char offset[4] = {};
  if (!source.ReadAt(0, mz, 2) || mz[0] != 'M' || mz[1] != 'Z') return false;
  if (!source.ReadAt(kHeaderOffsetAt, offset, 4)) return false;
  const uint64_t pe = offset[0] | offset[1] << 8 | offset[2] << 16 | uint64_t{offset[3]} << 24;
  char signature[4] = {};
  return source.ReadAt(pe, signature, 4) && signature[0] == 'P' && signature[1] == 'E' &&
         signature[2] == 0 && signature[3] == 0;
}

std::optional<std::string> ReadAviResource(const ByteSource& source, uint32_t number) {
  if (!IsWindowsModule(source)) return std::nullopt;
  const std::optional<ResourceSection> section = FindRsrcSection(source);
  if (!section) return std::nullopt;
  const auto type = FindResourceEntry(source, *section, 0, [&](uint32_t name) {
    return NamesAviType(source, *section, name);
  });
  if (!type) return std::nullopt;
  const auto clip = FindResourceEntry(source, *section, *type, [number](uint32_t name) { return name == number; });
  if (!clip || DirectoryEntryCount(source, *section, *clip) == 0) return std::nullopt;
  const std::optional<DirectoryEntry> language = DirectoryEntryAt(source, *section, *clip, 0);
  if (!language || (language->target & kSubdirectory) != 0) return std::nullopt;
  const std::optional<uint32_t> address = ReadSection32(source, *section, language->target);
  const std::optional<uint32_t> size = ReadSection32(source, *section, uint64_t{language->target} + 4);
  if (!address || !size || *address < section->virtualAddress || *size > kMaxAviResourceBytes)
    return std::nullopt;
  const uint64_t offset = *address - section->virtualAddress;
  if (offset > section->size || *size > section->size - offset) return std::nullopt;
  std::string bytes(*size, '\0');
  if (!source.ReadAt(section->offset + offset, bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

}  // namespace qz
