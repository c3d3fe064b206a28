// The text keywords: case, length and checksum, cutting and searching texts, the
// items of lists, lines, word wrap, repetition and the bracket keywords. Texts
// are Windows-1252 bytes, positions count characters from 1.
#include <algorithm>
#include <vector>

#include "commands/keywords/keywords.h"
#include "core/expressions/expression.h"
#include "model/codecs/code.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz::keywords {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kCrLf = "\r\n";
// ANZAHLEINTRÄGE stops counting after this many separators.
constexpr int32_t kMaxCountedSeparators = 100000;

// The 1-based position of find in text at or after start (1-based), without
// regard to case; 0 when absent. An empty find is found at start.
int64_t FindNoCase(std::string_view text, std::string_view find, int64_t start) {
  if (start < 1) RaiseError(err::kIllegalCall);
  if (text.empty() || start > static_cast<int64_t>(text.size())) return 0;
  if (find.empty()) return start;
  const size_t found = UpperAnsi(text).find(UpperAnsi(find), static_cast<size_t>(start - 1));
  return found == kNone ? 0 : static_cast<int64_t>(found) + 1;
}

std::string JoinLines(const std::vector<std::string_view>& lines) {
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += kCrLf;
    joined += lines[i];
  }
  return joined;
}

// The item number `n` (1-based) of a list whose items are separated by
// `separator` outside double quotes, as written; nothing beyond the list.
std::optional<std::string> QuotedItem(std::string_view list, std::string_view separator,
                                      int64_t n) {
  if (n < 1) return std::nullopt;
  size_t start = 0;
  for (int64_t item = 1; item < n; ++item) {
    const size_t position = FindOutsideQuotes(list, separator, start);
    if (position == kNone) return std::nullopt;
    start = position + separator.size();
  }
  const size_t end = FindOutsideQuotes(list, separator, start);
  return std::string(list.substr(start, end == kNone ? kNone : end - start));
}

// The separator of EINTRAGAUSLISTE and ANZAHLEINTRÄGE: without enclosing double
// quotes; ";" when empty.
std::string ListSeparator(std::string separator) {
  StripQuotes(separator);
  return separator.empty() ? ";" : separator;
}

// Word wrap at a width: the parts made (at most `wanted`) and the last one.
struct Wrapped {
  int32_t count = 0;
  std::string_view part;
};

// Where a part of a wrapped text ends: behind the last blank at or before
// position `width`; the whole text when it is shorter than the width or has no
// such blank.
size_t CutPosition(std::string_view text, int16_t width) {
  if (text.size() < static_cast<size_t>(width)) return text.size();
  const size_t blank = text.rfind(' ', static_cast<size_t>(width) - 1);
  return blank == kNone ? text.size() : blank + 1;
}

Wrapped WordWrap(std::string_view text, int32_t wanted, int16_t width) {
  if (width < 1) RaiseError(err::kIllegalCall);
  Wrapped wrapped;
  std::string_view rest = text;
  size_t cut = 0;
  for (int32_t part = 1; part <= wanted; ++part) {
    if (part > 1) {
      rest.remove_prefix(cut);
      rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
      if (rest.empty()) break;
    }
    cut = CutPosition(rest, width);
    wrapped.count = part;
    wrapped.part = rest.substr(0, cut);
  }
  return wrapped;
}

struct WrapRequest {
  int32_t wanted;
  int16_t width;
  std::string text;
};

// "n; width; text": the width is the expression plus 1, in 16 bits.
WrapRequest ReadWrapRequest(const Reference& ref) {
  auto [wanted, width, text] = SplitArgs(ref.args, 3, true);
  const std::optional<int16_t> cutWidth = RoundToInt16(CalcExpr(width) + 1);
  if (!cutWidth) RaiseError(err::kOverflow);
  return {WholeNumber(wanted), *cutWidth, std::move(text)};
}

}  // namespace

std::string Upper(Reference& ref) { return ref.upperArgs; }

std::string Lower(Reference& ref) { return LowerAnsi(ref.upperArgs); }

std::string Length(Reference& ref) { return std::to_string(ref.args.size()); }

std::string Crc(Reference& ref) { return std::to_string(gCode().CalcCRC32(ref.args)); }

std::string Left(Reference& ref) {
  const auto [countText, text, unused] = SplitArgs(ref.args, 2, true);
  int64_t count = WholeNumber(countText);
  if (count < 0) count += static_cast<int64_t>(text.size());
  if (count < 0) RaiseError(err::kIllegalCall);
  return text.substr(0, static_cast<size_t>(count));
}

std::string Right(Reference& ref) {
  const auto [countText, text, unused] = SplitArgs(ref.args, 2, true);
  const int64_t count = WholeNumber(countText);
  if (count < 0) return {};
  const size_t taken = std::min(static_cast<size_t>(count), text.size());
  return text.substr(text.size() - taken);
}

std::string Mid(Reference& ref) {
  const auto [startText, lengthText, text] = SplitArgs(ref.args, 3, true);
  const auto size = static_cast<int64_t>(text.size());
  int64_t start = WholeNumber(startText);
  if (start < 0) start += size + 1;
  if (start < 1) RaiseError(err::kIllegalCall);
  int64_t count = size;
  if (!lengthText.empty()) {
    count = WholeNumber(lengthText);
    if (count < 0) count = size + count + 1 - start + 1;
  }
  if (count < 0) RaiseError(err::kIllegalCall);
  if (start > size) return {};
  return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

std::string Position(Reference& ref) {
  const auto [find, text, unused] = SplitArgs(ref.args, 2, false);
  return std::to_string(FindNoCase(text, find, 1));
}

std::string PositionFrom(Reference& ref) {
  const auto [start, find, text] = SplitArgs(ref.args, 3, false);
  return std::to_string(FindNoCase(text, find, ExprInt32(start)));
}

std::string ListItem(Reference& ref) {
  const auto [n, separator, list] = SplitArgs(ref.args, 3, true);
  std::optional<std::string> item = QuotedItem(list, ListSeparator(separator), WholeNumber(n));
  return item ? StripQuotes(*item) : std::string();
}

std::string ListCount(Reference& ref) {
  const auto [separatorText, list, unused] = SplitArgs(ref.args, 2, false);
  const std::string separator = ListSeparator(separatorText);
  int32_t separators = 0;
  for (size_t position = FindOutsideQuotes(list, separator);
       position != kNone && separators < kMaxCountedSeparators;
       position = FindOutsideQuotes(list, separator, position + separator.size())) {
    ++separators;
  }
  return std::to_string(separators + 1);
}

std::string LineCount(Reference& ref) {
  if (ref.args.empty()) return "0";
  return std::to_string(SplitAt(ref.args, kCrLf).size());
}

std::string WrapPart(Reference& ref) {
  const WrapRequest request = ReadWrapRequest(ref);
  const Wrapped wrapped = WordWrap(request.text, request.wanted, request.width);
  return wrapped.count == request.wanted ? std::string(wrapped.part) : std::string();
}

std::string WrapPartCount(Reference& ref) {
  const WrapRequest request = ReadWrapRequest(ref);
  return std::to_string(WordWrap(request.text, request.wanted, request.width).count);
}

std::string LineOf(Reference& ref) {
  const auto [n, text, unused] = SplitArgs(ref.args, 2, true);
  const int32_t line = ExprInt32(n);
  const std::vector<std::string_view> lines = SplitAt(text, kCrLf);
  if (line < 1 || static_cast<size_t>(line) > lines.size()) return {};
  return std::string(lines[static_cast<size_t>(line) - 1]);
}

std::string WithoutLine(Reference& ref) {
  const auto [n, text, unused] = SplitArgs(ref.args, 2, true);
  const int16_t line = ExprInt16(n);
  std::vector<std::string_view> lines = SplitAt(text, kCrLf);
  if (line >= 1 && static_cast<size_t>(line) <= lines.size()) lines.erase(lines.begin() + line - 1);
  return JoinLines(lines);
}

std::string SortedLines(Reference& ref) {
  std::vector<std::string_view> lines = SplitAt(ref.args, kCrLf);
  std::sort(lines.begin(), lines.end());
  return JoinLines(lines);
}

std::string Repeated(Reference& ref) {
  const auto [countText, text, unused] = SplitArgs(ref.args, 2, true);
  const int32_t count = ExprInt32(countText);
  if (count < 0) RaiseError(err::kIllegalCall);
  if (static_cast<uint64_t>(count) * text.size() > kMaxKeywordValue) RaiseError(err::kOutOfMemory);
  std::string repeated;
  repeated.reserve(static_cast<size_t>(count) * text.size());
  for (int32_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

std::string Choice(Reference& ref) {
  const std::string_view args = ref.args;
  const size_t separator = FindOutsideQuotes(args, ";");
  const std::string_view n = args.substr(0, separator);
  const std::string_view list =
      separator == kNone ? std::string_view() : args.substr(separator + 1);
  return QuotedItem(list, ";", WholeNumber(n)).value_or("");
}

std::string OpenBracket(Reference&) { return "["; }

std::string CloseBracket(Reference& ref) {
  ref.final = true;
  return "]";
}

}  // namespace qz::keywords
