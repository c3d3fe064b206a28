#include "model/codecs/code.h"

#include <zlib.h>

#include <algorithm>
#include <memory>

#include "platform/runtime.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kStandardAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kAlphabetSize = 64;
constexpr char kPad = '=';
constexpr int16_t kPadValue = 64;
constexpr int16_t kNotInAlphabet = -1;

uint8_t ByteAt(std::string_view text, size_t index) { return static_cast<uint8_t>(text[index]); }

struct CodeState {
  std::unique_ptr<clCode> code;
};

}  // namespace

clCode::clCode() : codeString_(kStandardAlphabet) { InitDecodeTable(); }

void clCode::SetCodeString(std::string_view newCode) {
  codeString_ = newCode.size() == kAlphabetSize ? newCode : kStandardAlphabet;
}

void clCode::InitDecodeTable() {
  decodeTable_.fill(kNotInAlphabet);
  for (size_t value = 0; value < kAlphabetSize; ++value) {
    decodeTable_[ByteAt(kStandardAlphabet, value)] = static_cast<int16_t>(value);
  }
  decodeTable_[static_cast<uint8_t>(kPad)] = kPadValue;
}

void clCode::EncodeTriplet(uint8_t b0, uint8_t b1, uint8_t b2, char* out) const {
  out[0] = codeString_[b0 >> 2];
  out[1] = codeString_[((b0 & 3) << 4) | (b1 >> 4)];
  out[2] = codeString_[((b1 & 15) << 2) | (b2 >> 6)];
  out[3] = codeString_[b2 & 63];
}

std::string clCode::EncodeStr64(std::string_view sInput, bool resetBase) {
  if (resetBase) codeString_ = kStandardAlphabet;
  const size_t whole = sInput.size() / 3;
  const size_t rest = sInput.size() % 3;
  std::string encoded(4 * (whole + (rest ? 1 : 0)), kPad);
  for (size_t group = 0; group < whole; ++group) {
    const size_t at = 3 * group;
    EncodeTriplet(ByteAt(sInput, at), ByteAt(sInput, at + 1), ByteAt(sInput, at + 2),
                  &encoded[4 * group]);
  }
  if (rest) {
    // The missing bytes count as zero; their characters are replaced by padding.
    const size_t at = 3 * whole;
    char last[4];
    EncodeTriplet(ByteAt(sInput, at), rest == 2 ? ByteAt(sInput, at + 1) : 0, 0, last);
    std::copy_n(last, rest + 1, &encoded[4 * whole]);
  }
  return encoded;
}

size_t clCode::DecodeQuad(const std::array<int16_t, 4>& quad, char* out) const {
  const auto [a, b, c, d] = quad;
  out[0] = static_cast<char>(((a & 63) << 2) | ((b >> 4) & 3));
  out[1] = static_cast<char>(((b & 15) << 4) | ((c >> 2) & 15));
  out[2] = static_cast<char>(((c & 3) << 6) | d);
  return 3 - (c == kPadValue ? 1 : 0) - (d == kPadValue ? 1 : 0);
}

std::string clCode::DecodeStr64(std::string_view sEncoded, bool resetBase) {
  if (resetBase) codeString_ = kStandardAlphabet;
  // Every complete group needs four characters of the input, so this never grows.
  std::string decoded(sEncoded.size() / 4 * 3, '\0');
  size_t written = 0;
  std::array<int16_t, 4> quad{};
  size_t filled = 0;
  for (const char character : sEncoded) {
    const int16_t value = decodeTable_[static_cast<uint8_t>(character)];
    if (value == kNotInAlphabet) continue;
    quad[filled++] = value;
    if (filled == quad.size()) {
      written += DecodeQuad(quad, &decoded[written]);
      filled = 0;
    }
  }
  decoded.resize(written);
  return decoded;
}

int32_t clCode::CalcCRC32(std::string_view text) const {
  const uLong crc =
      crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(text.data()), text.size());
  return static_cast<int32_t>(static_cast<uint32_t>(crc));
}

std::string clCode::EncodeUTF8(std::string_view sInput) const { return AnsiToUtf8(sInput); }

std::string clCode::DecodeUTF8(std::string_view sEncoded) const { return Utf8ToAnsi(sEncoded); }

clCode& gCode() {
  std::unique_ptr<clCode>& code = CurrentState<CodeState>().code;
  if (!code) code = std::make_unique<clCode>();
  return *code;
}

void RenewCode() { CurrentState<CodeState>().code = std::make_unique<clCode>(); }

}  // namespace qz
