// The byte form of a property bag, version 1. Numbers are unsigned 32-bit little
// endian unless said otherwise:
//
//   size  content
//   4     "QzPB"
//   1     the form's version: 1
//   4     the number of values
//   then for each value, in the bag's order:
//   1     its kind: 1 integer, 2 text, 3 picture, 4 byte array
//   4     the length of its name, then the name (Windows-1252, not empty)
//   4     the length of the value, then the value: an integer as 4 bytes (signed,
//         little endian), a text as its bytes, a picture as a PNG file (0 bytes
//         for no picture), a byte array as it stands
//
// Nothing may follow the last value. A bag whose bytes break any of this (an
// unknown kind or version, a length past the end, a name twice, an integer that is
// not 4 bytes long) is refused as a whole.
#include "model/catalog/property_bag.h"

namespace qz {
namespace {

constexpr std::string_view kMagic = "QzPB";
constexpr uint8_t kFormVersion = 1;
constexpr size_t kIntegerSize = 4;

void AppendUint32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

uint32_t Uint32At(std::string_view bytes) {
  uint32_t value = 0;
  for (size_t index = 0; index < 4; ++index) {
    value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[index])) << (8 * index);
  }
  return value;
}

bool KnownKind(uint8_t kind) {
  return kind >= static_cast<uint8_t>(PropertyBag::Kind::kInteger) &&
         kind <= static_cast<uint8_t>(PropertyBag::Kind::kBytes);
}

// Reads the byte form front to back; every read checks what is left.
class BagReader {
 public:
  explicit BagReader(std::string_view bytes) : rest_(bytes) {}

  std::optional<std::string_view> Take(size_t count) {
    if (count > rest_.size()) return std::nullopt;
    const std::string_view piece = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return piece;
  }
  std::optional<uint32_t> TakeUint32() {
    const std::optional<std::string_view> piece = Take(4);
    if (!piece) return std::nullopt;
    return Uint32At(*piece);
  }
  std::optional<std::string_view> TakeCounted() {
    const std::optional<uint32_t> length = TakeUint32();
    if (!length) return std::nullopt;
    return Take(*length);
  }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace

bool PropertyBag::Write(std::string_view name, Value value) {
  if (name.empty()) return false;
  if (const auto found = index_.find(name); found != index_.end()) {
    entries_[found->second].value = std::move(value);
    return true;
  }
  entries_.push_back(Entry{std::string(name), std::move(value)});
  index_.emplace(entries_.back().name, entries_.size() - 1);
  return true;
}

bool PropertyBag::WriteInteger(std::string_view name, int32_t value) {
  std::string bytes;
  AppendUint32(bytes, static_cast<uint32_t>(value));
  return Write(name, Value{Kind::kInteger, std::move(bytes)});
}

bool PropertyBag::WriteText(std::string_view name, std::string text) {
  return Write(name, Value{Kind::kText, std::move(text)});
}

const PropertyBag::Value* PropertyBag::Find(std::string_view name) const {
  const auto found = index_.find(name);
  return found == index_.end() ? nullptr : &entries_[found->second].value;
}

std::optional<int32_t> PropertyBag::ReadInteger(std::string_view name) const {
  const Value* value = Find(name);
  if (!value || value->kind != Kind::kInteger) return std::nullopt;
  return static_cast<int32_t>(Uint32At(value->bytes));
}

std::optional<std::string> PropertyBag::ReadText(std::string_view name) const {
  const Value* value = Find(name);
  if (!value || value->kind != Kind::kText) return std::nullopt;
  return value->bytes;
}

std::string PropertyBag::Contents() const {
  std::string out(kMagic);
  out += static_cast<char>(kFormVersion);
  AppendUint32(out, static_cast<uint32_t>(entries_.size()));
  for (const Entry& entry : entries_) {
    out += static_cast<char>(entry.value.kind);
    AppendUint32(out, static_cast<uint32_t>(entry.name.size()));
    out += entry.name;
    AppendUint32(out, static_cast<uint32_t>(entry.value.bytes.size()));
    out += entry.value.bytes;
  }
  return out;
}

bool PropertyBag::SetContents(std::string_view bytes) {
  BagReader reader(bytes);
  const std::optional<std::string_view> magic = reader.Take(kMagic.size());
  const std::optional<std::string_view> version = reader.Take(1);
  const std::optional<uint32_t> count = reader.TakeUint32();
  if (magic != kMagic || !version || static_cast<uint8_t>((*version)[0]) != kFormVersion ||
      !count) {
    return false;
  }
  PropertyBag read;
  // The count is not trusted for any allocation: each value must be there.
  for (uint32_t number = 0; number < *count; ++number) {
    const std::optional<std::string_view> kind = reader.Take(1);
    const std::optional<std::string_view> name = reader.TakeCounted();
    const std::optional<std::string_view> value = reader.TakeCounted();
    if (!kind || !name || !value || name->empty() || read.Find(*name)) return false;
    const auto kindByte = static_cast<uint8_t>((*kind)[0]);
    if (!KnownKind(kindByte)) return false;
    const auto valueKind = static_cast<Kind>(kindByte);
    if (valueKind == Kind::kInteger && value->size() != kIntegerSize) return false;
    read.Write(*name, Value{valueKind, std::string(*value)});
  }
  if (!reader.AtEnd()) return false;
  *this = std::move(read);
  return true;
}

}  // namespace qz
