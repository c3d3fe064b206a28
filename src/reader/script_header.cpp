#include "reader/script_header.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr char kPasswordMark = '#';
constexpr char kPasswordMarkOld = '\xA7';  // section sign
constexpr char kValidityMark = '^';
constexpr char kCmdLineMark = '$';
constexpr char kExeNameMark = '=';
constexpr char kIconMark = 'I';
constexpr char kHeaderKeyMark = 'V';
constexpr char kVersionMark = '\xB0';  // degree sign
constexpr char kResourceMark = ':';

constexpr char kStrongEncryptionKey = '3';
constexpr int32_t kDefaultMeasurement = 6;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view text, size_t position) {
  while (position < text.size() && IsDigit(text[position])) ++position;
  return position;
}

// The text keys and the fields they set.
struct TextKey {
  char key;
  std::string clScriptContext::*field;
};
constexpr TextKey kTextKeys[] = {
    {'C', &clScriptContext::Copyright},      {'F', &clScriptContext::Firma},
    {'N', &clScriptContext::ProdName},       {'I', &clScriptContext::InternalName},
    {'K', &clScriptContext::Comment},        {'D', &clScriptContext::Description},
    {'T', &clScriptContext::Trademark},      {'V', &clScriptContext::Version},
    {'P', &clScriptContext::PVersion},       {'O', &clScriptContext::OFilename},
    {'M', &clScriptContext::PostCompileCmd}, {'S', &clScriptContext::SearchFolders},
};

std::optional<int16_t> Whole16(std::string_view value) {
  return RoundToInt16(LeadingNumber(value));
}
std::optional<int32_t> Whole32(std::string_view value) {
  return RoundToInt32(LeadingNumber(value));
}

// A number that does not fit its field leaves the field unchanged.
template <class Field, class Number>
void SetIfFits(Field& field, const std::optional<Number>& number) {
  if (number) field = *number;
}

bool ApplyTextKey(clScriptContext& context, char key, std::string_view value) {
  for (const TextKey& entry : kTextKeys) {
    if (entry.key != key) continue;
    context.*entry.field = value;
    return true;
  }
  return false;
}

void ApplyNumberKey(clScriptContext& context, char key, std::string_view value) {
  switch (key) {
    case '#':
      SetIfFits(context.CompileCount, Whole32(value));
      break;
    case 'X':
      SetIfFits(context.Flags, Whole32(value));
      break;
    case '1':
      SetIfFits(context.InitialLine, Whole16(value));
      break;
    case '4':
      if (const std::optional<int32_t> mode = Whole32(value)) {
        context.DefaultMeasurement = *mode >= 1 && *mode <= 7 ? *mode : kDefaultMeasurement;
      }
      break;
    case '6':
      SetIfFits(context.CompiledWith, Whole32(value));
      break;
    case '7':
      SetIfFits(context.CompileMode, Whole16(value));
      break;
    case '8':
      SetIfFits(context.Format, Whole16(value));
      break;
    case '9':
      if (const std::optional<int32_t> flag = Whole32(value)) context.VarPrefix = *flag != 0;
      break;
    default:
      break;  // keys this run time does not know are ignored
  }
}

// "V", a one-character key, then the value from the third character on.
LineKind ApplyHeaderKey(std::string_view line, clScriptContext& context, HeaderScope scope) {
  if (line.size() < 2) return LineKind::kHeader;
  const char key = line[1];
  if (key == kStrongEncryptionKey) {
    context.StrongEncryption = true;
    return LineKind::kEncryptedBlock;
  }
  if (!scope.freshLoad && !scope.allHeaderKeys) return LineKind::kHeader;
  const std::string_view value = TrimBlanks(line.substr(2));
  if (!ApplyTextKey(context, key, value)) ApplyNumberKey(context, key, value);
  return LineKind::kHeader;
}

// A number beyond single precision leaves the version unchanged.
void SetVersion(HeaderState& state, double version) {
  if (std::abs(version) <= std::numeric_limits<float>::max()) {
    state.FileVersion = static_cast<float>(version);
  }
}

}  // namespace

LineKind ApplyHeaderLine(std::string_view line, clScriptContext& context, HeaderState& state,
                         HeaderScope scope) {
  if (line.empty()) return LineKind::kScriptLine;
  const std::string_view rest = line.substr(1);
  switch (line.front()) {
    case kPasswordMark:
    case kPasswordMarkOld:
      context.Password = TrimBlanks(rest);
      return LineKind::kHeader;
    case kValidityMark:
      state.Valid = true;
      if (scope.freshLoad) context.Titel = TrimBlanks(rest);
      return LineKind::kHeader;
    case kCmdLineMark:
      // The first command line wins.
      if (scope.freshLoad && context.CmdLine.empty()) context.CmdLine = rest;
      return LineKind::kHeader;
    case kExeNameMark:
      if (scope.freshLoad) context.EXEFN = rest;
      return LineKind::kHeader;
    case kIconMark:
      if (scope.freshLoad) context.IconFN = TrimBlanks(rest);
      return LineKind::kHeader;
    case kHeaderKeyMark:
      return ApplyHeaderKey(line, context, scope);
    case kVersionMark:
      SetVersion(state, StrToNumber(rest));
      return LineKind::kHeader;
    case kResourceMark:
      context.RessourceFiles.emplace_back(rest);
      return LineKind::kHeader;
    default:
      return LineKind::kScriptLine;
  }
}

double LeadingNumber(std::string_view text) {
  size_t position = text.find_first_not_of(' ');
  if (position == std::string_view::npos) return 0;
  const bool negative = text[position] == '-';
  if (text[position] == '-' || text[position] == '+') ++position;
  const size_t start = position;
  position = SkipDigits(text, position);
  bool hasDigits = position > start;
  if (position < text.size() && text[position] == '.') {
    const size_t fractionEnd = SkipDigits(text, position + 1);
    if (hasDigits || fractionEnd > position + 1) {
      hasDigits = true;
      position = fractionEnd;
    }
  }
  if (!hasDigits) return 0;
  if (position < text.size() && (text[position] == 'E' || text[position] == 'e')) {
    size_t exponent = position + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const size_t exponentEnd = SkipDigits(text, exponent);
    if (exponentEnd > exponent) position = exponentEnd;
  }
  double value = 0;
  // Out of range: a value no field can hold.
  if (std::from_chars(text.data() + start, text.data() + position, value).ec != std::errc()) {
    value = std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

}  // namespace qz
