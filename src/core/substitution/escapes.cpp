#include "core/substitution/escapes.h"

namespace qz {
namespace {

constexpr char kPilcrowSign = '\xB6';

}  // namespace

bool HasEscapes(std::string_view text, bool lineBreaks) {
  return text.find('^') != std::string_view::npos ||
         (lineBreaks && text.find(kPilcrowSign) != std::string_view::npos);
}

// One pass from left to right. No replacement contains "^", so this gives the
// same text as replacing "^M", "^T" and "^E" one after another.
std::string ExpandEscapes(std::string_view text, bool lineBreaks) {
  std::string expanded;
  expanded.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '^' && next == 'M') {
      expanded += "\r\n";
      ++i;
    } else if (c == '^' && next == 'T') {
      expanded += '\t';
      ++i;
    } else if (c == '^' && next == 'E') {
      expanded += '\x1B';
      ++i;
    } else if (c == kPilcrowSign && lineBreaks) {
      expanded += "\r\n";
    } else {
      expanded += c;
    }
  }
  return expanded;
}

}  // namespace qz
