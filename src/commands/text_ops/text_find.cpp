#include "commands/text_ops/text_find.h"

#include <algorithm>

#include "platform/text/text.h"

namespace qz::textops {
namespace {

bool SameAt(std::string_view text, size_t at, std::string_view what, bool ignoreCase) {
  const std::string_view piece = text.substr(at, what.size());
  return ignoreCase ? EqualsNoCase(piece, what) : piece == what;
}

}  // namespace

size_t FindText(std::string_view text, std::string_view what, size_t from, bool ignoreCase) {
  if (what.empty() || from >= text.size() || what.size() > text.size() - from) return kNotFound;
  if (!ignoreCase) return text.find(what, from);
  const char upperFirst = UpperChar(what.front());
  const size_t last = text.size() - what.size();
  for (size_t at = from; at <= last; ++at) {
    if (UpperChar(text[at]) == upperFirst && SameAt(text, at, what, true)) return at;
  }
  return kNotFound;
}

size_t FindLastText(std::string_view text, std::string_view what, size_t endLimit,
                    bool ignoreCase) {
  endLimit = std::min(endLimit, text.size());
  if (what.empty() || what.size() > endLimit) return kNotFound;
  const size_t lastStart = endLimit - what.size();
  if (!ignoreCase) return text.rfind(what, lastStart);
  const char upperFirst = UpperChar(what.front());
  for (size_t at = lastStart + 1; at-- > 0;) {
    if (UpperChar(text[at]) == upperFirst && SameAt(text, at, what, true)) return at;
  }
  return kNotFound;
}

std::vector<std::string_view> SplitText(std::string_view text, std::string_view delimiter,
                                        bool ignoreCase) {
  std::vector<std::string_view> pieces;
  size_t begin = 0;
  for (size_t at = FindText(text, delimiter, 0, ignoreCase); at != kNotFound;
       at = FindText(text, delimiter, begin, ignoreCase)) {
    pieces.push_back(text.substr(begin, at - begin));
    begin = at + delimiter.size();
  }
  pieces.push_back(text.substr(begin));
  return pieces;
}

}  // namespace qz::textops
