#include "system/version_resource/icon_resources.h"

#include <map>
#include <vector>

namespace qz {
namespace {

constexpr uint64_t kGroupHeaderBytes = 6;
constexpr uint64_t kGroupEntryBytes = 14;
constexpr uint64_t kFileEntryBytes = 16;
constexpr uint16_t kIconType = 1;

struct DataBlock {
  uint64_t offset = 0;  // in the section
  uint32_t size = 0;
};

std::optional<uint64_t> Subdirectory(const DirectoryEntry& entry) {
  if ((entry.target & kSubdirectory) == 0) return std::nullopt;
  return entry.target & ~kSubdirectory;
}

// The subdirectory of the entry with that number.
std::optional<uint64_t> FindNumbered(const ByteSource& source, const ResourceSection& section,
                                     uint64_t directory, uint32_t number) {
  const uint32_t entries = DirectoryEntryCount(source, section, directory);
  for (uint32_t index = 0; index < entries; ++index) {
    const std::optional<DirectoryEntry> entry = DirectoryEntryAt(source, section, directory, index);
    if (!entry) return std::nullopt;
    if (entry->name == number) return Subdirectory(*entry);
  }
  return std::nullopt;
}

// The data of the first language under a resource's directory, by its address
// turned into an offset in the section; nothing unless it lies wholly inside.
std::optional<DataBlock> FirstLanguageData(const ByteSource& source,
                                           const ResourceSection& section, uint64_t directory) {
  const std::optional<DirectoryEntry> language = DirectoryEntryAt(source, section, directory, 0);
  if (!language || DirectoryEntryCount(source, section, directory) == 0 ||
      (language->target & kSubdirectory) != 0) {
    return std::nullopt;
  }
  const std::optional<uint32_t> address = ReadSection32(source, section, language->target);
  const std::optional<uint32_t> size = ReadSection32(source, section, uint64_t{language->target} + 4);
  if (!address || !size || *address < section.virtualAddress) return std::nullopt;
  const uint64_t offset = *address - section.virtualAddress;
  if (offset > section.size || *size > section.size - offset) return std::nullopt;
  return DataBlock{offset, *size};
}

bool ReadBlock(const ByteSource& source, const ResourceSection& section, const DataBlock& block,
               std::string& out) {
  const size_t at = out.size();
  out.resize(at + block.size);
  return source.ReadAt(section.offset + block.offset, out.data() + at, block.size);
}

void Append16(std::string& bytes, uint16_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>(value >> 8);
}

void Append32(std::string& bytes, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
}

struct ResourceIconImage {
  std::string entry;  // the group entry's first 8 bytes: sizes, colours, planes, bits
  DataBlock data;
};

// The subdirectories of a directory's numbered entries by their numbers.
std::map<uint32_t, uint64_t> NumberedSubdirectories(const ByteSource& source,
                                                    const ResourceSection& section,
                                                    uint64_t directory) {
  std::map<uint32_t, uint64_t> found;
  const uint32_t entries = DirectoryEntryCount(source, section, directory);
  for (uint32_t index = 0; index < entries; ++index) {
    const std::optional<DirectoryEntry> entry = DirectoryEntryAt(source, section, directory, index);
    if (!entry) break;
    const std::optional<uint64_t> subdirectory = Subdirectory(*entry);
    if (subdirectory && (entry->name & kSubdirectory) == 0) found.emplace(entry->name, *subdirectory);
  }
  return found;
}

// The images a group lists that the icon directory holds, within the limits.
std::optional<std::vector<ResourceIconImage>> GroupImages(const ByteSource& source,
                                                  const ResourceSection& section,
                                                  const DataBlock& group, uint64_t icons) {
  if (group.size < kGroupHeaderBytes || group.size > kGroupHeaderBytes + 0xFFFF * kGroupEntryBytes) {
    return std::nullopt;
  }
  std::string bytes;
  if (!ReadBlock(source, section, group, bytes)) return std::nullopt;
  const auto at16 = [&bytes](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  const uint16_t count = at16(4);
  if (at16(2) != kIconType || kGroupHeaderBytes + count * kGroupEntryBytes > group.size) {
    return std::nullopt;
  }
  const std::map<uint32_t, uint64_t> iconsByNumber = NumberedSubdirectories(source, section, icons);
  std::vector<ResourceIconImage> images;
  uint64_t total = 0;
  for (uint16_t i = 0; i < count; ++i) {
    const size_t entry = kGroupHeaderBytes + i * kGroupEntryBytes;
    const auto icon = iconsByNumber.find(at16(entry + 12));
    if (icon == iconsByNumber.end()) continue;
    const std::optional<DataBlock> data = FirstLanguageData(source, section, icon->second);
    if (!data || data->size == 0) continue;
    if (data->size > kMaxIconImageBytes) return std::nullopt;
    total += data->size;
    if (total > kMaxIconGroupBytes) return std::nullopt;
    images.push_back({bytes.substr(entry, 8), *data});
  }
  if (images.empty()) return std::nullopt;
  return images;
}

std::optional<std::string> IcoFile(const ByteSource& source, const ResourceSection& section,
                                   const std::vector<ResourceIconImage>& images) {
  std::string ico;
  Append16(ico, 0);
  Append16(ico, kIconType);
  Append16(ico, static_cast<uint16_t>(images.size()));
  uint32_t offset = static_cast<uint32_t>(kGroupHeaderBytes + images.size() * kFileEntryBytes);
  for (const ResourceIconImage& image : images) {
    ico += image.entry;
    Append32(ico, image.data.size);
    Append32(ico, offset);
    offset += image.data.size;
  }
  for (const ResourceIconImage& image : images) {
    if (!ReadBlock(source, section, image.data, ico)) return std::nullopt;
  }
  return ico;
}

}  // namespace

std::optional<std::string> ReadIconGroup(const ByteSource& source, const ResourceSection& section,
                                         uint32_t index) {
  const std::optional<uint64_t> groups = FindNumbered(source, section, 0, kResourceGroupIcon);
  const std::optional<uint64_t> icons = FindNumbered(source, section, 0, kResourceIcon);
  if (!groups || !icons) return std::nullopt;
  const std::optional<DirectoryEntry> entry = DirectoryEntryAt(source, section, *groups, index);
  if (!entry || index >= DirectoryEntryCount(source, section, *groups)) return std::nullopt;
  const std::optional<uint64_t> group = Subdirectory(*entry);
  if (!group) return std::nullopt;
  const std::optional<DataBlock> data = FirstLanguageData(source, section, *group);
  if (!data) return std::nullopt;
  const std::optional<std::vector<ResourceIconImage>> images = GroupImages(source, section, *data, *icons);
  if (!images) return std::nullopt;
  return IcoFile(source, section, *images);
}

}  // namespace qz
