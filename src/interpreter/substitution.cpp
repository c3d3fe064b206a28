#include "interpreter/substitution.h"

#include <string_view>

#include "interpreter/runtime.h"

namespace qz {
namespace {

struct SubstitutionState {
  Substitution expansion;  // empty: escapes only
};

constexpr char kPilcrow = '\xB6';

// One pass from left to right. None of the replacements contains "^" or a letter,
// so this gives the same text as replacing "^M", "^T" and "^E" one after another.
std::string ExpandEscapes(std::string_view text, bool lineBreaks) {
  std::string expanded;
  expanded.reserve(text.size());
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
    } else if (c == kPilcrow && lineBreaks) {
      expanded += "\r\n";
    } else {
      expanded += c;
    }
  }
  return expanded;
}

}  // namespace

std::string SubstVars(const std::string& text, bool queryMode, bool lineBreaks) {
  if (text.empty()) return text;
  const Substitution& expansion = Rt().Get<SubstitutionState>().expansion;
  if (expansion) return expansion(text, queryMode, lineBreaks);
  return ExpandEscapes(text, lineBreaks);
}

void SetSubstitution(Substitution expansion) {
  Rt().Get<SubstitutionState>().expansion = std::move(expansion);
}

}  // namespace qz
