#include "model/variables/serial_form.h"

#include <algorithm>

#include "platform/fault.h"

namespace qz {
namespace {

constexpr size_t kCountDigits = 4;
constexpr size_t kNameDigits = 3;
constexpr size_t kValueDigits = 7;

void AppendHex(std::string& out, size_t value, size_t digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (size_t shift = digits; shift-- > 0;) out += kDigits[(value >> (4 * shift)) & 0xF];
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads the text of the form from a position on; every read stops at its end.
class SerialCursor {
 public:
  SerialCursor(std::string_view text, size_t position) : text_(text), position_(position) {}

  // The number that the leading hexadecimal digits of a field form.
  size_t Number(size_t digits) {
    const std::string_view field = Take(digits);
    size_t value = 0;
    for (const char c : field) {
      const int digit = HexDigit(c);
      if (digit < 0) break;
      value = value * 16 + static_cast<size_t>(digit);
    }
    return value;
  }

  // The next length characters, or as many as the text still holds.
  std::string_view Take(size_t length) {
    const std::string_view taken = text_.substr(position_, length);
    position_ += taken.size();
    return taken;
  }

 private:
  std::string_view text_;
  size_t position_;  // never beyond the end of the text
};

}  // namespace

std::string WriteSerial(std::span<const SerialEntry> entries) {
  if (entries.size() > kMaxSerialEntries) RaiseError(err::kOverflow);
  size_t size = kSerialMark.size() + kCountDigits;
  for (const SerialEntry& entry : entries) {
    if (entry.Name.size() > kMaxSerialName || entry.Value.size() > kMaxSerialValue) {
      RaiseError(err::kOverflow);
    }
    size += kNameDigits + entry.Name.size() + kValueDigits + entry.Value.size();
  }
  std::string text;
  text.reserve(size);
  text += kSerialMark;
  AppendHex(text, entries.size(), kCountDigits);
  for (const SerialEntry& entry : entries) {
    AppendHex(text, entry.Name.size(), kNameDigits);
    text += entry.Name;
    AppendHex(text, entry.Value.size(), kValueDigits);
    text += entry.Value;
  }
  return text;
}

std::optional<std::vector<SerialEntry>> ReadSerial(std::string_view text) {
  if (!text.starts_with(kSerialMark)) return std::nullopt;
  SerialCursor cursor(text, kSerialMark.size());
  const size_t count = cursor.Number(kCountDigits);
  if (count > kMaxSerialEntries) return std::nullopt;
  std::vector<SerialEntry> entries(count);
  for (SerialEntry& entry : entries) {
    entry.Name = cursor.Take(cursor.Number(kNameDigits));
    entry.Value = cursor.Take(cursor.Number(kValueDigits));
  }
  return entries;
}

}  // namespace qz
