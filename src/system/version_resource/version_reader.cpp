#include "system/version_resource/version_reader.h"
#include "platform/bytes/little_endian.h"

#include <QChar>
#include <algorithm>
#include <cstring>
#include <vector>

namespace qz {
namespace {

constexpr uint64_t kPeOffsetAt = 60;
constexpr uint64_t kMinPeOffset = 64;
constexpr uint64_t kPeHeaderRoom = 20;
constexpr uint64_t kSectionCountAt = 6;
constexpr uint64_t kOptionalSizeAt = 20;
constexpr uint64_t kSectionTableAfter = 24;
constexpr uint16_t kMinOptionalSize = 10;
constexpr uint16_t kMaxOptionalSize = 1000;
constexpr uint64_t kSectionEntryBytes = 40;
constexpr uint64_t kVirtualAddressAt = 12;
constexpr uint64_t kRawSizeAt = 16;
constexpr uint64_t kRawOffsetAt = 20;
constexpr std::string_view kResourceName = ".rsrc";
constexpr size_t kValueBytes = 200;
constexpr size_t kChunkUnits = 32 * 1024;
constexpr uint64_t kDirectoryBytes = 16;
constexpr uint64_t kNamedCountAt = 12;
constexpr uint64_t kIdCountAt = 14;
constexpr uint64_t kDirectoryEntryBytes = 8;

std::optional<uint16_t> Read16(const ByteSource& source, uint64_t offset) {
  unsigned char bytes[2];
  if (!source.ReadAt(offset, bytes, sizeof bytes)) return std::nullopt;
  return LoadLe16(bytes);
}

std::optional<uint32_t> Read32(const ByteSource& source, uint64_t offset) {
  unsigned char bytes[4];
  if (!source.ReadAt(offset, bytes, sizeof bytes)) return std::nullopt;
  return LoadLe32(bytes);
}

char16_t Fold(char16_t unit) {
  if (unit < 0x80) return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 32) : unit;
  return QChar::toUpper(unit);
}

// Units from the section, little-endian, appended to the window.
bool LoadUnits(const ByteSource& source, uint64_t offset, size_t units,
               std::vector<char16_t>& window, std::vector<unsigned char>& bytes) {
  bytes.resize(units * 2);
  if (!source.ReadAt(offset, bytes.data(), bytes.size())) return false;
  for (size_t i = 0; i < units; ++i) window.push_back(static_cast<char16_t>(LoadLe16(&bytes[i * 2])));
  return true;
}

bool MatchesAt(const char16_t* units, std::u16string_view folded) {
  for (size_t i = 0; i < folded.size(); ++i) {
    if (Fold(units[i]) != folded[i]) return false;
  }
  return units[folded.size()] == 0;
}

// The unit index (in the section) of the first key followed by a NUL.
std::optional<uint64_t> FindKey(const ByteSource& source, const ResourceSection& section,
                                std::u16string_view folded) {
  const uint64_t totalUnits = section.size / 2;
  const uint64_t need = folded.size() + 1;
  std::vector<char16_t> window;
  std::vector<unsigned char> bytes;
  uint64_t base = 0;    // the unit index of window[0]
  uint64_t loaded = 0;  // the units read so far
  uint64_t next = 0;    // the next start to test
  for (;;) {
    for (; next + need <= loaded; ++next) {
      if (MatchesAt(&window[next - base], folded)) return next;
    }
    if (loaded == totalUnits) return std::nullopt;
    window.erase(window.begin(), window.begin() + static_cast<ptrdiff_t>(next - base));
    base = next;
    const size_t more = static_cast<size_t>(std::min<uint64_t>(kChunkUnits, totalUnits - loaded));
    if (!LoadUnits(source, section.offset + loaded * 2, more, window, bytes)) return std::nullopt;
    loaded += more;
  }
}

}  // namespace

std::optional<uint16_t> ReadSection16(const ByteSource& source, const ResourceSection& section,
                                      uint64_t offset) {
  if (offset > section.size || section.size - offset < 2) return std::nullopt;
  return Read16(source, section.offset + offset);
}

std::optional<uint32_t> ReadSection32(const ByteSource& source, const ResourceSection& section,
                                      uint64_t offset) {
  if (offset > section.size || section.size - offset < 4) return std::nullopt;
  return Read32(source, section.offset + offset);
}

uint32_t DirectoryEntryCount(const ByteSource& source, const ResourceSection& section,
                             uint64_t directory) {
  const std::optional<uint16_t> named = ReadSection16(source, section, directory + kNamedCountAt);
  const std::optional<uint16_t> numbered = ReadSection16(source, section, directory + kIdCountAt);
  if (!named || !numbered) return 0;
  return uint32_t{*named} + *numbered;
}

std::optional<DirectoryEntry> DirectoryEntryAt(const ByteSource& source,
                                               const ResourceSection& section, uint64_t directory,
                                               uint32_t index) {
  const uint64_t entry = directory + kDirectoryBytes + uint64_t{index} * kDirectoryEntryBytes;
  const std::optional<uint32_t> name = ReadSection32(source, section, entry);
  const std::optional<uint32_t> target = ReadSection32(source, section, entry + 4);
  if (!name || !target) return std::nullopt;
  return DirectoryEntry{*name, *target};
}

uint32_t CountResources(const ByteSource& source, const ResourceSection& section, uint32_t type) {
  const uint32_t entries = DirectoryEntryCount(source, section, 0);
  for (uint32_t index = 0; index < entries; ++index) {
    const std::optional<DirectoryEntry> entry = DirectoryEntryAt(source, section, 0, index);
    if (!entry) return 0;
    if (entry->name != type) continue;  // named entries have the high bit set
    if ((entry->target & kSubdirectory) == 0) return 0;
    return DirectoryEntryCount(source, section, entry->target & ~kSubdirectory);
  }
  return 0;
}

bool MemorySource::ReadAt(uint64_t offset, void* out, size_t count) const {
  if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
  std::memcpy(out, bytes_.data() + offset, count);
  return true;
}

std::optional<ResourceSection> FindRsrcSection(const ByteSource& source) {
  const uint64_t size = source.Size();
  const std::optional<uint32_t> pe = Read32(source, kPeOffsetAt);
  if (!pe || *pe < kMinPeOffset || size < kPeHeaderRoom || *pe > size - kPeHeaderRoom) {
    return std::nullopt;
  }
  const std::optional<uint16_t> count = Read16(source, *pe + kSectionCountAt);
  const std::optional<uint16_t> optionalSize = Read16(source, *pe + kOptionalSizeAt);
  if (!count || *count == 0 || !optionalSize || *optionalSize < kMinOptionalSize ||
      *optionalSize > kMaxOptionalSize) {
    return std::nullopt;
  }
  const uint64_t table = *pe + kSectionTableAfter + *optionalSize;
  for (uint64_t index = 0; index < *count; ++index) {
    unsigned char entry[kSectionEntryBytes];
    if (!source.ReadAt(table + index * kSectionEntryBytes, entry, sizeof entry)) break;
    if (std::memcmp(entry, kResourceName.data(), kResourceName.size()) != 0) continue;
    const uint64_t rawSize = LoadLe32(entry + kRawSizeAt);
    const uint64_t rawOffset = LoadLe32(entry + kRawOffsetAt);
    if (rawOffset == 0 || rawOffset > size || rawSize > size - rawOffset) return std::nullopt;
    return ResourceSection{rawOffset, rawSize, LoadLe32(entry + kVirtualAddressAt)};
  }
  return std::nullopt;
}

VersionValue FindVersionValue(const ByteSource& source, const ResourceSection& section,
                              std::u16string_view key) {
  std::u16string folded(key);
  for (char16_t& unit : folded) unit = Fold(unit);
  const std::optional<uint64_t> found = FindKey(source, section, folded);
  if (!found) return {};

  // The 100 units after the key's NUL; what lies past the end reads as NUL.
  const uint64_t start = section.offset + (*found + folded.size() + 1) * 2;
  unsigned char bytes[kValueBytes] = {};
  const uint64_t size = source.Size();
  const size_t available =
      start >= size ? 0 : static_cast<size_t>(std::min<uint64_t>(kValueBytes, size - start));
  if (available > 0 && !source.ReadAt(start, bytes, available)) return {};
  std::u16string units(kValueBytes / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(LoadLe16(&bytes[i * 2]));

  const size_t first = units[0] == 0 ? 1 : 0;
  const size_t end = units.find(u'\0', first);
  if (end == std::u16string::npos) return {VersionValue::Status::kUnreadable, {}};
  return {VersionValue::Status::kFound, units.substr(first, end - first)};
}

}  // namespace qz
