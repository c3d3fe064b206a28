#include "model/text/splitters.h"

#include <algorithm>

#include "platform/fault.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr size_t kNotFound = std::string::npos;
constexpr size_t kMaxListItems = 1000;
// Positions of the classic run time are 16-bit: a position beyond this overflows.
constexpr size_t kMaxPosition16 = 32767;
constexpr std::string_view kKeepMarker = "~~";
constexpr std::string_view kCrLf = "\r\n";

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

std::string& EndWithSeparator(std::string& path, char separator) {
  if (!path.empty() && !IsPathSeparator(path.back())) path += separator;
  return path;
}

void Trim(std::string& text) { text = std::string(TrimBlanks(text)); }

// The zero-based position found by a 16-bit search must still be a 16-bit position.
void CheckPosition16(size_t position) {
  if (position != kNotFound && position + 1 > kMaxPosition16) RaiseError(err::kOverflow);
}

size_t FindExact(std::string_view text, std::string_view separator) {
  return separator.empty() ? kNotFound : text.find(separator);
}

// Cuts text at a separator found at position (kNotFound: no split). The text keeps
// the part before the separator (textKeepsHead) or after it; other gets the other
// part, "" without a split. Unless keepSpaces, the text is trimmed always and the
// other part when there was a split.
void ApplySplit(std::string& text, std::string& other, size_t position, size_t separatorLength,
                bool textKeepsHead, bool keepSpaces) {
  if (position == kNotFound) {
    other.clear();
    if (!keepSpaces) Trim(text);
    return;
  }
  std::string head = text.substr(0, position);
  std::string tail = text.substr(position + separatorLength);
  text = std::move(textKeepsHead ? head : tail);
  other = std::move(textKeepsHead ? tail : head);
  if (!keepSpaces) {
    Trim(text);
    Trim(other);
  }
}

char ChooseParamSeparator(std::string_view text, bool firstWins) {
  const size_t firstSemicolon = text.find(';');
  if (firstSemicolon == kNotFound) return ',';
  const size_t firstComma = text.find(',');
  if (firstComma == kNotFound) return ';';
  if (firstWins) return firstSemicolon < firstComma ? ';' : ',';
  return std::count(text.begin(), text.end(), ';') >= 2 ? ';' : ',';
}

void StripUnlessMarker(std::string& part) {
  if (part != kKeepMarker) StripQuotes(part);
}

// The position of the separator that ends the folder part of a path: the last "/"
// or "\", else the ":" of a drive.
size_t FolderEnd(std::string_view path) {
  const size_t separator = path.find_last_of("/\\");
  return separator != kNotFound ? separator : path.rfind(':');
}

}  // namespace

size_t FindOutsideQuotes(std::string_view text, std::string_view separator, size_t from) {
  if (separator.empty()) return kNotFound;
  bool inQuotes = false;
  for (size_t i = from; i + separator.size() <= text.size(); ++i) {
    if (!inQuotes && text.substr(i, separator.size()) == separator) return i;
    if (text[i] == '"') inQuotes = !inQuotes;
  }
  return kNotFound;
}

void SplitFirst(std::string& text, std::string& rest, std::string_view separator, bool keepSpaces) {
  ApplySplit(text, rest, FindExact(text, separator), separator.size(), true, keepSpaces);
}

void SplitFirstQuoted(std::string& text, std::string& rest, std::string_view separator,
                      bool keepSpaces) {
  ApplySplit(text, rest, FindOutsideQuotes(text, separator), separator.size(), true, keepSpaces);
}

void TakeHead(std::string& text, std::string& head, std::string_view separator, bool keepSpaces) {
  ApplySplit(text, head, FindExact(text, separator), separator.size(), false, keepSpaces);
}

bool TakeHeadQuoted(std::string& text, std::string& head, char separator, bool keepSpaces,
                    bool stripQuotes) {
  if (text.size() > kMaxPosition16) RaiseError(err::kOverflow);
  const size_t position = FindOutsideQuotes(text, std::string_view(&separator, 1));
  ApplySplit(text, head, position, 1, false, keepSpaces);
  const bool found = position != kNotFound;
  if (stripQuotes) {
    if (found) StripQuotes(head);
    StripQuotes(text);
  }
  return found;
}

void SplitAtBar(std::string& text, std::string& rest, bool keepSpaces) {
  SplitFirst(text, rest, "|", keepSpaces);
}

void SplitAssignment(std::string& text, std::string& name) {
  name = text;
  SplitFirst(name, text, "=", true);
}

void SplitParams(std::string_view text, std::string& part1, std::string& part2, std::string& part3,
                 std::string& part4, bool keepRaw, bool firstWins) {
  const char separatorChar = ChooseParamSeparator(text, firstWins);
  const std::string_view separator(&separatorChar, 1);
  if (text.find(separatorChar) == kNotFound) {
    part1 = text;
    part2.clear();
    part3.clear();
    return;
  }
  part1 = text;
  SplitFirstQuoted(part1, part2, separator, keepRaw);
  if (part3 != kKeepMarker) {
    SplitFirstQuoted(part2, part3, separator, keepRaw);
    if (part4 != kKeepMarker) SplitFirstQuoted(part3, part4, separator, keepRaw);
  }
  if (keepRaw) return;
  for (std::string* part : {&part1, &part2, &part3, &part4}) StripUnlessMarker(*part);
}

std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  if (separator.empty()) return {text};
  size_t start = 0;
  for (size_t end = text.find(separator); end != kNotFound; end = text.find(separator, start)) {
    pieces.push_back(text.substr(start, end - start));
    start = end + separator.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::vector<std::string> SplitList(std::string_view text) {
  const std::string_view separator = text.find(kCrLf) != kNotFound ? kCrLf
                                     : text.find(';') != kNotFound ? std::string_view(";")
                                                                   : std::string_view(",");
  std::vector<std::string> items(1);
  size_t start = 0;
  for (size_t index = 0; index < kMaxListItems; ++index) {
    const size_t position = FindOutsideQuotes(text, separator, start);
    if (position == kNotFound) {
      items[index] = text.substr(start);
      break;
    }
    items[index] = text.substr(start, position - start);
    start = position + separator.size();
    if (start >= text.size()) break;
    // The next item's slot exists before it is cut, so a list longer than the
    // limit ends in one empty element.
    items.emplace_back();
  }
  return items;
}

std::string TakeParenArg(std::string& text, bool keepTailOnly, bool lastParen, bool splitAtSpace,
                         int16_t startPos) {
  const size_t from = startPos < 1 ? 0 : static_cast<size_t>(startPos - 1);
  const size_t open = text.find('(', from);
  if (open == kNotFound) return {};
  if (splitAtSpace) {
    const size_t blank = text.find(' ');
    if (blank < open) {
      std::string result = text.substr(blank + 1);
      text.erase(blank);
      return result;
    }
  }
  const size_t close = lastParen ? text.rfind(')') : text.find(')', open + 1);
  if (close == kNotFound) return {};
  if (close < open) RaiseError(err::kIllegalCall);
  std::string result = text.substr(open + 1, close - open - 1);
  text.erase(keepTailOnly ? 0 : open, keepTailOnly ? close + 1 : close - open + 1);
  return result;
}

void CutParens(std::string& text, std::string& inner) {
  const size_t open = text.find('(');
  const size_t close = text.find(')');
  CheckPosition16(open);
  CheckPosition16(close);
  if (open == kNotFound || close == kNotFound) return;
  if (close < open) RaiseError(err::kIllegalCall);
  inner = text.substr(open + 1, close - open - 1);
  text = text.substr(0, open) + text.substr(close + 1);
}

std::string& StripQuotes(std::string& text) {
  if (text.size() > 1 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

std::string ParenTextAsWritten(const std::string& upperText, const std::string& reference) {
  const size_t open = UpperAnsi(reference).rfind("(" + upperText + ")");
  return open == std::string::npos ? upperText : reference.substr(open + 1, upperText.size());
}

void SplitPath(std::string& path, std::string& folder) {
  const size_t end = FolderEnd(path);
  if (end == kNotFound) {
    folder.clear();
    return;
  }
  folder = path.substr(0, end + 1);
  path.erase(0, end + 1);
}

std::string GetFileExt(std::string_view path) {
  const size_t end = FolderEnd(path);
  const std::string_view name = end == kNotFound ? path : path.substr(end + 1);
  const size_t dot = name.rfind('.');
  CheckPosition16(dot);
  return dot == kNotFound ? std::string() : std::string(name.substr(dot + 1));
}

void ReplaceText(std::string& text, std::string_view find, std::string_view replacement,
                 int32_t compareMode) {
  if (find.empty()) return;
  const bool ignoreCase = compareMode == 1;
  const std::string searched = ignoreCase ? UpperAnsi(text) : std::string();
  const std::string wanted = ignoreCase ? UpperAnsi(find) : std::string(find);
  const std::string_view haystack = ignoreCase ? std::string_view(searched) : text;
  size_t position = haystack.find(wanted);
  if (position == kNotFound) return;
  std::string result;
  size_t copied = 0;
  for (; position != kNotFound; position = haystack.find(wanted, copied)) {
    result.append(text, copied, position - copied);
    result.append(replacement);
    copied = position + wanted.size();
  }
  result.append(text, copied);
  text = std::move(result);
}

void RemoveBackslash(std::string& path) {
  if (!path.empty() && IsPathSeparator(path.back())) path.pop_back();
}

std::string& AddBackslash(std::string& path) { return EndWithSeparator(path, '/'); }

std::string& AddSeparatorAsWritten(std::string& path) {
  const bool backslashesOnly = path.find('\\') != kNotFound && path.find('/') == kNotFound;
  return EndWithSeparator(path, backslashesOnly ? '\\' : '/');
}

void RemoveTrailingCrLf(std::string& text) {
  if (text.ends_with(kCrLf)) text.erase(text.size() - kCrLf.size());
}

std::string TrimNull(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

}  // namespace qz
