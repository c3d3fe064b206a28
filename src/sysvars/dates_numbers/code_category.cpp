#include "sysvars/dates_numbers/code_category.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/expressions/expression.h"
#include "model/codecs/code.h"
#include "model/codecs/compression.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/text/key_table.h"
#include "platform/text/number.h"

namespace qz {
namespace {

constexpr int kLastBit = 31;

int32_t Whole32(std::string_view text) {
  const std::optional<int32_t> number = RoundToInt32(CalcExpr(text));
  if (!number) RaiseError(err::kOverflow);
  return *number;
}

int16_t Whole16(std::string_view text) {
  const std::optional<int16_t> number = RoundToInt16(CalcExpr(text));
  if (!number) RaiseError(err::kOverflow);
  return *number;
}

std::string Signed(uint32_t bits) { return std::to_string(static_cast<int32_t>(bits)); }

// "head;tail", the parts as written.
struct Pair {
  std::string head;
  std::string tail;
};
Pair SplitPair(const std::string& argument) {
  Pair pair{argument, {}};
  SplitFirst(pair.head, pair.tail, ";", true);
  return pair;
}

// The value with one bit set or cleared; "" for a bit outside 0..31.
std::string ChangeBit(const std::string& argument, bool set) {
  const Pair pair = SplitPair(argument);
  const int16_t bit = Whole16(pair.head);
  const auto value = static_cast<uint32_t>(Whole32(pair.tail));
  if (bit < 0 || bit > kLastBit) return {};
  const uint32_t mask = uint32_t{1} << bit;
  return Signed(set ? value | mask : value & ~mask);
}

std::string ChangeBits(const std::string& argument, bool set) {
  const Pair pair = SplitPair(argument);
  const auto mask = static_cast<uint32_t>(Whole32(pair.head));
  const auto value = static_cast<uint32_t>(Whole32(pair.tail));
  return Signed(set ? value | mask : value & ~mask);
}

// The first `count` bytes, least significant first; missing bytes count as 0.
uint32_t BytesValue(std::string_view text, size_t count) {
  uint32_t value = 0;
  for (size_t i = std::min(count, text.size()); i-- > 0;) {
    value = (value << 8) | static_cast<unsigned char>(text[i]);
  }
  return value;
}

std::string FirstByte(const std::string& argument) {
  if (argument.empty()) RaiseError(err::kIllegalCall);
  return std::to_string(BytesValue(argument, 1));
}

// The low `count` bytes of a number as characters, least significant first.
std::string ByteText(uint32_t value, size_t count) {
  std::string bytes(count, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
  return bytes;
}

std::string OneByte(const std::string& argument) {
  const int32_t code = Whole32(argument);
  if (code < 0 || code > 0xFF) RaiseError(err::kIllegalCall);
  return ByteText(static_cast<uint32_t>(code), 1);
}

using CodeKeyAnswer = std::string (*)(const std::string& argument);

const KeyTable<CodeKeyAnswer>& CodeKeys() {
  using A = const std::string&;
  static const KeyTable<CodeKeyAnswer> kKeys = {
      {"KOMPRIMIEREN", [](A argument) { return clCompression().EncodeString(argument); }},
      {"DEKOMPRIMIEREN", [](A argument) { return clCompression().DecodeString(argument); }},
      {"BASE64", [](A argument) { return gCode().EncodeStr64(argument); }},
      {"AUSBASE64", [](A argument) { return gCode().DecodeStr64(argument); }},
      {"BASE64CODE", [](A) { return gCode().CodeString(); }},
      {"CRC", [](A argument) { return std::to_string(gCode().CalcCRC32(argument)); }},
      {"UTF8", [](A argument) { return gCode().EncodeUTF8(argument); }},
      {"AUSUTF8", [](A argument) { return gCode().DecodeUTF8(argument); }},
      {"BITSETZEN", [](A argument) { return ChangeBit(argument, true); }},
      {"BITL\xD6SCHEN", [](A argument) { return ChangeBit(argument, false); }},
      {"BITSSETZEN", [](A argument) { return ChangeBits(argument, true); }},
      {"BITSL\xD6SCHEN", [](A argument) { return ChangeBits(argument, false); }},
      {"BIN\xC4RWERT1", [](A argument) { return FirstByte(argument); }},
      {"BIN\xC4RWERT2", [](A argument) { return std::to_string(BytesValue(argument, 2)); }},
      {"BIN\xC4RWERT4", [](A argument) { return std::to_string(BytesValue(argument, 4)); }},
      {"BIN\xC4R1", [](A argument) { return OneByte(argument); }},
      {"BIN\xC4R2",
       [](A argument) { return ByteText(static_cast<uint32_t>(Whole32(argument)), 2); }},
      {"BIN\xC4R4",
       [](A argument) { return ByteText(static_cast<uint32_t>(Whole32(argument)), 4); }},
  };
  return kKeys;
}

}  // namespace

std::string SubstCodeProps(CategoryQuery& query) {
  std::string key = query.property;
  TakeParenArg(key);
  if (key.ends_with('$')) key.pop_back();
  const CodeKeyAnswer* answer = FindKey(CodeKeys(), key);
  return answer ? (*answer)(query.args) : std::string();
}

}  // namespace qz
