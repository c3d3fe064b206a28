// The character keywords: a character by its code in the code page
// (Windows-1252) or in UTF-16, the code of a character, and the byte-wise views
// of a text's UTF-16 form.
#include <QString>

#include "commands/keywords/keywords.h"
#include "platform/fault.h"
#include "platform/text/text.h"

namespace qz::keywords {
namespace {

constexpr int32_t kLowestUtf16Code = -32768;  // read as its unsigned 16-bit value
constexpr int32_t kHighestUtf16Code = 0xFFFF;

char Byte(int value) { return static_cast<char>(static_cast<unsigned char>(value & 0xFF)); }

}  // namespace

std::string Character(Reference& ref) {
  const int32_t code = ExprInt32(ref.upperArgs);
  return std::string(1, Byte(((code % 256) + 256) % 256));
}

std::string CharacterCode(Reference& ref) {
  if (ref.args.empty()) return {};
  return std::to_string(static_cast<unsigned char>(ref.args.front()));
}

std::string UnicodeCharacter(Reference& ref) {
  const int32_t code = ExprInt32(ref.upperArgs);
  if (code < kLowestUtf16Code || code > kHighestUtf16Code) RaiseError(err::kIllegalCall);
  return QStringToAnsi(QString(QChar(static_cast<char16_t>(code & 0xFFFF))));
}

std::string AnsiToUnicodeBytes(Reference& ref) {
  const QString text = AnsiToQString(ref.args);
  std::string bytes;
  bytes.reserve(2 * static_cast<size_t>(text.size()));
  for (const QChar c : text) {
    bytes += Byte(c.unicode());
    bytes += Byte(c.unicode() >> 8);
  }
  return bytes;
}

std::string UnicodeBytesToAnsi(Reference& ref) {
  const std::string& bytes = ref.args;
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size() + 1) / 2);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    const auto low = static_cast<unsigned char>(bytes[i]);
    const auto high = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    text += QChar(static_cast<char16_t>(low | (high << 8)));
  }
  return QStringToAnsi(text);
}

}  // namespace qz::keywords
