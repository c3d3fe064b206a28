#include "model/catalog/prop_bag.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "model/codecs/code.h"
#include "platform/files/paths.h"

namespace qz {
namespace {

constexpr std::string_view kCountName = "_PicListCount";
constexpr std::string_view kListName = "_PicList";
constexpr std::string_view kSerialName = "Img";
constexpr int32_t kMaxItems = std::numeric_limits<int16_t>::max();
constexpr uint16_t kRecordDimensions = 1;
constexpr size_t kRecordHeaderSize = 10;
// SaveToFile's size figure: the two contents and the count fields of the records.
constexpr int32_t kSizeFigureExtra = 8;

std::string ListName(int32_t number) { return std::string(kListName) + std::to_string(number); }

// The bytes of a picture value; none for any other value.
const std::string* PictureBytesOf(const PropertyBag::Value* value) {
  if (!value || value->kind != PropertyBag::Kind::kPicture) return nullptr;
  return &value->bytes;
}

uint32_t Uint32At(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t index = 0; index < 4; ++index) {
    value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + index])) << (8 * index);
  }
  return value;
}

std::string CatalogRecord(const std::string& contents) {
  std::string record;
  record += static_cast<char>(kRecordDimensions & 0xFF);
  record += static_cast<char>(kRecordDimensions >> 8);
  const auto length = static_cast<uint32_t>(contents.size());
  for (int shift = 0; shift < 32; shift += 8) record += static_cast<char>((length >> shift) & 0xFF);
  record.append(4, '\0');  // lower bound 0
  return record + contents;
}

// The bytes of one catalog record; nothing when it cannot be read whole. The
// count is not trusted for an allocation: the reader gives what the file holds.
std::optional<std::string> ReadCatalogRecord(const clPropBag::ByteReader& read) {
  const std::string header = read(kRecordHeaderSize);
  if (header.size() < kRecordHeaderSize) return std::nullopt;
  const auto dimensions =
      static_cast<uint16_t>(static_cast<uint8_t>(header[0]) | static_cast<uint8_t>(header[1]) << 8);
  const uint32_t length = Uint32At(header, 2);
  if (dimensions != kRecordDimensions || length > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  std::string contents = read(length);
  if (contents.size() < length) return std::nullopt;
  return contents;
}

// The bytes of a regular file that a script path names; nothing when it cannot be read.
std::optional<std::string> FileBytes(std::string_view scriptPath) {
  const std::optional<std::string> path = MapPath(scriptPath);
  struct stat info;
  if (!path || stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::ifstream file(*path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

void clPropBag::Clear() {
  ids_.clear();
  listed_.clear();
  bag_ = PropertyBag();
}

bool clPropBag::ItemExists(std::string_view ID) const {
  return !ID.empty() && listed_.find(ID) != listed_.end();
}

bool clPropBag::ListId(std::string_view ID) {
  if (ID.empty() || !listed_.emplace(ID).second) return false;
  ids_.emplace_back(ID);
  return true;
}

void clPropBag::UnlistId(std::string_view ID) {
  listed_.erase(listed_.find(ID));
  std::erase_if(ids_, [ID](const std::string& listed) { return EqualsNoCase(listed, ID); });
}

bool clPropBag::Compact() {
  PropertyBag compacted;
  for (const std::string& id : ids_) {
    if (const PropertyBag::Value* value = bag_.Find(id)) compacted.Write(id, *value);
  }
  bag_ = std::move(compacted);
  return true;
}

bool clPropBag::StoreItem(std::string_view ID, PropertyBag::Value value) {
  if (ItemExists(ID)) DelPicture(ID);
  if (!ListId(ID)) return false;
  return bag_.Write(ID, std::move(value));
}

bool clPropBag::StorePicture(std::string png, std::string_view ID) {
  if (png.empty() || ID.empty()) return false;
  return StoreItem(ID, {PropertyBag::Kind::kPicture, std::move(png)});
}

bool clPropBag::DelPicture(std::string_view ID) {
  if (!ItemExists(ID)) return false;
  UnlistId(ID);
  return Compact();
}

const std::string* clPropBag::PictureBytes(std::string_view ID) const {
  return ItemExists(ID) ? PictureBytesOf(bag_.Find(ID)) : nullptr;
}

bool clPropBag::AddBinary(std::string_view ID, std::string_view FN) {
  if (ID.empty()) return false;
  std::optional<std::string> bytes = FileBytes(FN);
  if (!bytes) return false;
  return StoreItem(ID, {PropertyBag::Kind::kBytes, std::move(*bytes)});
}

std::string clPropBag::GetBinArray(std::string_view ID) const {
  const PropertyBag::Value* value = ItemExists(ID) ? bag_.Find(ID) : nullptr;
  if (!value || value->kind != PropertyBag::Kind::kBytes) return std::string(1, '\0');
  return value->bytes;
}

std::string clPropBag::GetType(std::string_view ID) const {
  const PropertyBag::Value* value = ItemExists(ID) ? bag_.Find(ID) : nullptr;
  if (!value) return {};
  switch (value->kind) {
    case PropertyBag::Kind::kInteger:
      return "Long";
    case PropertyBag::Kind::kText:
      return "String";
    case PropertyBag::Kind::kPicture:
      return "Picture";
    case PropertyBag::Kind::kBytes:
      break;
  }
  return "Byte()";
}

int32_t clPropBag::SaveToFile(std::string* FNum) const {
  const auto count = static_cast<int32_t>(ids_.size());
  if (count == 0 || count > kMaxItems) return 0;
  PropertyBag indexed;
  indexed.WriteInteger(kCountName, count);
  for (int32_t number = 1; number <= count; ++number) {
    indexed.WriteText(ListName(number), ids_[static_cast<size_t>(number - 1)]);
  }
  for (const std::string& id : ids_) {
    if (const PropertyBag::Value* value = bag_.Find(id)) indexed.Write(id, *value);
  }
  const std::string withIndex = indexed.Contents();
  const std::string itemsOnly = bag_.Contents();
  if (FNum) *FNum += CatalogRecord(withIndex) + CatalogRecord(itemsOnly);
  return static_cast<int32_t>(withIndex.size() + itemsOnly.size()) + kSizeFigureExtra;
}

bool clPropBag::LoadFromFile(const ByteReader& FNum, bool Append) {
  const std::optional<std::string> contents = ReadCatalogRecord(FNum);
  if (!contents) return false;
  PropertyBag record;
  const bool accepted = record.SetContents(*contents);
  if (Append) return accepted && LoadAppending(record);
  ids_.clear();
  listed_.clear();
  bag_ = PropertyBag();
  return accepted && LoadReplacing(std::move(record));
}

bool clPropBag::LoadReplacing(PropertyBag record) {
  bag_ = std::move(record);
  const std::optional<int32_t> count = bag_.ReadInteger(kCountName);
  if (!count || *count > kMaxItems || *count < std::numeric_limits<int16_t>::min()) return false;
  for (int32_t number = 1; number <= *count; ++number) {
    const std::optional<std::string> id = bag_.ReadText(ListName(number));
    if (!id || !ListId(*id)) return false;
  }
  return true;
}

bool clPropBag::LoadAppending(const PropertyBag& record) {
  const std::optional<int32_t> count = record.ReadInteger(kCountName);
  if (!count || *count > kMaxItems || *count < std::numeric_limits<int16_t>::min()) return false;
  for (int32_t number = 1; number <= *count; ++number) {
    const std::optional<std::string> id = record.ReadText(ListName(number));
    if (!id || id->empty()) return false;
    const PropertyBag::Value* value = record.Find(*id);
    if (!value) return false;
    bag_.Write(*id, *value);
    if (!ListId(*id)) return false;
  }
  return true;
}

std::string clPropBag::SerialOfPicture(std::string png) {
  PropertyBag serial;
  serial.Write(kSerialName, {PropertyBag::Kind::kPicture, std::move(png)});
  return clCode().EncodeStr64(serial.Contents(), true);
}

std::string clPropBag::PictureOfSerial(std::string_view Content) {
  PropertyBag serial;
  if (!serial.SetContents(clCode().DecodeStr64(Content, true))) return {};
  const std::string* png = PictureBytesOf(serial.Find(kSerialName));
  return png ? *png : std::string();
}

}  // namespace qz
