#include "system/registry/registry_records.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "model/text/splitters.h"
#include "platform/text/percent_escapes.h"

namespace qz {
namespace {

constexpr std::string_view kMagic = "QUAZOR-REGISTRY 2";
constexpr size_t kGenerationDigits = 16;
constexpr char kHex[] = "0123456789ABCDEF";

// Control bytes and DEL never stand in a record as they are.
bool IsControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }
bool IsBelowBlank(unsigned char byte) { return byte < 0x20; }

void AppendEscaped(std::string& out, std::string_view text) {
  AppendPercentEscaped(out, text, IsControlByte);
}

// The bytes of a field; none when a "%" is not followed by two hex digits or a
// byte that is always escaped stands unescaped.
std::optional<std::string> Unescape(std::string_view field) {
  return PercentUnescaped(field, IsBelowBlank);
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text, int base = 10) {
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, base);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

std::optional<KeyPath> PathField(std::string_view field) {
  const std::optional<std::string> text = Unescape(field);
  if (!text) return std::nullopt;
  return SplitKeyPath(*text);
}

std::optional<RegValue> ValueFields(std::string_view name, std::string_view type,
                                    std::string_view data) {
  RegValue value;
  const std::optional<std::string> valueName = Unescape(name);
  const std::optional<int32_t> valueType = ParseNumber<int32_t>(type);
  if (!valueName || valueName->size() > kMaxValueNameLength || !valueType) return std::nullopt;
  value.name = *valueName;
  value.type = *valueType;
  if (value.type == regtype::kDword) {
    const std::optional<uint32_t> number = ParseNumber<uint32_t>(data);
    if (!number) return std::nullopt;
    value.payload = DwordPayload(*number);
    return value;
  }
  std::optional<std::string> payload = Unescape(data);
  if (!payload || payload->size() > kMaxValueBytes) return std::nullopt;
  value.payload = std::move(*payload);
  return value;
}

// The change of one record line (without its line feed).
std::optional<RegChange> ParseRecord(std::string_view line) {
  const std::vector<std::string_view> fields = SplitAt(line, "\t");
  RegChange change;
  const std::string_view kind = fields[0];
  if (kind == "K" && fields.size() == 2) {
    change.kind = RegChange::Kind::kCreateKey;
  } else if (kind == "D" && fields.size() == 2) {
    change.kind = RegChange::Kind::kDeleteKey;
  } else if (kind == "X" && fields.size() == 3) {
    change.kind = RegChange::Kind::kDeleteValue;
    std::optional<std::string> name = Unescape(fields[2]);
    if (!name || name->size() > kMaxValueNameLength) return std::nullopt;
    change.value.name = std::move(*name);
  } else if (kind == "V" && fields.size() == 5) {
    change.kind = RegChange::Kind::kSetValue;
    std::optional<RegValue> value = ValueFields(fields[2], fields[3], fields[4]);
    if (!value) return std::nullopt;
    change.value = std::move(*value);
  } else {
    return std::nullopt;
  }
  std::optional<KeyPath> path = PathField(fields[1]);
  if (!path) return std::nullopt;
  change.path = std::move(*path);
  return change;
}

void AppendValueRecord(std::string& out, const std::string& path, const RegValue& value) {
  out += "V\t";
  AppendEscaped(out, path);
  out += '\t';
  AppendEscaped(out, value.name);
  out += '\t';
  out += std::to_string(value.type);
  out += '\t';
  if (value.type == regtype::kDword) {
    out += std::to_string(DwordOf(value.payload));
  } else {
    AppendEscaped(out, value.payload);
  }
  out += '\n';
}

void AppendSnapshot(std::string& out, const RegKey& key, const std::string& path,
                    uint64_t& records) {
  if (!path.empty() && key.Values().empty() && key.SubkeyCount() == 0) {
    out += "K\t";
    AppendEscaped(out, path);
    out += '\n';
    ++records;
  }
  for (const RegValue& value : key.Values()) {
    AppendValueRecord(out, path, value);
    ++records;
  }
  for (size_t index = 0; index < key.SubkeyCount(); ++index) {
    const std::string& name = key.SubkeyName(index);
    AppendSnapshot(out, key.SubkeyAt(index), path.empty() ? name : path + "\\" + name, records);
  }
}

}  // namespace

bool ApplyChange(RegKey& root, const RegChange& change) {
  switch (change.kind) {
    case RegChange::Kind::kCreateKey:
      MakeKey(root, change.path);
      return true;
    case RegChange::Kind::kSetValue:
      MakeKey(root, change.path).SetValue(change.value);
      return true;
    case RegChange::Kind::kDeleteValue: {
      RegKey* key = FindKey(root, change.path);
      return key && key->DeleteValue(change.value.name);
    }
    case RegChange::Kind::kDeleteKey:
      return DeleteKey(root, change.path);
  }
  return false;
}

std::string RecordOf(const RegChange& change) {
  const std::string path = JoinKeyPath(change.path);
  std::string out;
  switch (change.kind) {
    case RegChange::Kind::kSetValue:
      AppendValueRecord(out, path, change.value);
      return out;
    case RegChange::Kind::kCreateKey:
      out += "K\t";
      break;
    case RegChange::Kind::kDeleteKey:
      out += "D\t";
      break;
    case RegChange::Kind::kDeleteValue:
      out += "X\t";
      AppendEscaped(out, path);
      out += '\t';
      AppendEscaped(out, change.value.name);
      out += '\n';
      return out;
  }
  AppendEscaped(out, path);
  out += '\n';
  return out;
}

std::string HeaderLine(const StoreHeader& header) {
  std::string generation(kGenerationDigits, '0');
  for (size_t digit = 0; digit < kGenerationDigits; ++digit) {
    generation[kGenerationDigits - 1 - digit] = kHex[(header.generation >> (4 * digit)) & 0xF];
  }
  return std::string(kMagic) + '\t' + generation + '\t' + std::to_string(header.snapshotRecords) +
         '\n';
}

std::string SnapshotRecords(const RegKey& root, uint64_t& records) {
  std::string out;
  records = 0;
  AppendSnapshot(out, root, "", records);
  return out;
}

std::optional<StoreHeader> ParseHeader(std::string_view bytes, size_t& length) {
  const size_t end = bytes.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  const std::vector<std::string_view> fields = SplitAt(bytes.substr(0, end), "\t");
  if (fields.size() != 3 || fields[0] != kMagic || fields[1].size() != kGenerationDigits) {
    return std::nullopt;
  }
  const std::optional<uint64_t> generation = ParseNumber<uint64_t>(fields[1], 16);
  const std::optional<uint64_t> records = ParseNumber<uint64_t>(fields[2]);
  if (!generation || !records) return std::nullopt;
  length = end + 1;
  return StoreHeader{*generation, *records};
}

StoreRead ApplyRecords(std::string_view bytes, RegKey& root) {
  StoreRead read;
  size_t start = 0;
  for (size_t end = bytes.find('\n'); end != std::string_view::npos;
       end = bytes.find('\n', start)) {
    const std::optional<RegChange> change = ParseRecord(bytes.substr(start, end - start));
    if (change) {
      ApplyChange(root, *change);
      ++read.records;
    } else {
      ++read.damaged;
    }
    start = end + 1;
  }
  read.valid = true;
  read.parsed = start;
  return read;
}

StoreRead ReadStore(std::string_view bytes, RegKey& root, StoreHeader& header) {
  size_t headerLength = 0;
  const std::optional<StoreHeader> found = ParseHeader(bytes, headerLength);
  if (found) {
    header = *found;
    StoreRead read = ApplyRecords(bytes.substr(headerLength), root);
    read.parsed += headerLength;
    return read;
  }
  // Without its header the records are read all the same; the damaged header
  // line is no record and counts as damage.
  header = {};
  StoreRead read = ApplyRecords(bytes, root);
  read.valid = false;
  read.damaged = std::max<uint64_t>(read.damaged, 1);
  return read;
}

}  // namespace qz
