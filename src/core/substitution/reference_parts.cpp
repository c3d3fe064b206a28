#include "core/substitution/reference_parts.h"

#include <string_view>

#include "core/state/sys_state.h"
#include "model/script/script_state.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr char kFormatMark = '\xA7';  // "§"
constexpr std::string_view kPrefix = "QZ.";

void SplitFormat(Reference& ref) {
  const size_t mark = ref.reference.find(kFormatMark);
  if (mark == std::string::npos) return;
  ref.hasFormat = true;
  ref.format = ref.reference.substr(mark + 1);
  ref.reference.resize(mark);
}

void PrefixDefaultObject(Reference& ref, std::string_view object) {
  if (ref.reference.starts_with('.')) ref.reference.insert(0, object);
}

// A "(" before the first blank whose parentheses hold the blank, or that is not
// closed, or that follows the last "." before the blank, holds the argument text
// ("Element(OK Wert)"); otherwise the argument text is what follows the blank.
void SplitArguments(Reference& ref) {
  std::string& text = ref.reference;
  const size_t blank = text.find(' ');
  if (blank == std::string::npos) return;
  const size_t open = text.rfind('(', blank);
  if (open != std::string::npos) {
    const size_t dot = text.rfind('.', blank);
    const size_t close = text.find(')', open + 1);
    if (dot == std::string::npos || open > dot || close == std::string::npos || close > blank) {
      if (close != std::string::npos) {
        ref.args = text.substr(open + 1, close - open - 1);
        text.erase(open, close - open + 1);
      }
      return;
    }
  }
  // "[x$ a§b]": the "§" belongs to the argument text of a final name.
  if (blank > 0 && text[blank - 1] == '$' && ref.hasFormat) {
    text += kFormatMark;
    text += ref.format;
    ref.hasFormat = false;
    ref.format.clear();
  }
  ref.args = text.substr(blank + 1);
  text.resize(blank);
}

bool TakePrefix(std::string& text) {
  if (text.size() < kPrefix.size() || !EqualsNoCase(std::string_view(text).substr(0, 3), kPrefix)) {
    return false;
  }
  text.erase(0, kPrefix.size());
  return true;
}

void SplitDottedName(Reference& ref) {
  const size_t dot = ref.name.find('.');
  if (dot == std::string::npos) return;
  ref.dotted = true;
  ref.category = ref.name.substr(0, dot);
  ref.property = ref.name.substr(dot + 1);
  const size_t open = ref.category.find('(');
  if (open != std::string::npos && ref.category.ends_with(')')) {
    ref.index = ref.category.substr(open + 1, ref.category.size() - open - 2);
    ref.category.resize(open);
  }
}

}  // namespace

Reference TakeReferenceApart(std::string content, bool query) {
  return TakeReferenceApart(std::move(content), query, CurrentDefaultObject(),
                            CurrentScript().VarPrefix);
}

Reference TakeReferenceApart(std::string content, bool query, std::string_view defaultObject,
                             bool varPrefix) {
  Reference ref;
  ref.query = query;
  ref.reference = std::move(content);
  SplitFormat(ref);
  PrefixDefaultObject(ref, defaultObject);
  SplitArguments(ref);
  if (!ref.args.empty()) ref.upperArgs = UpperAnsi(ref.args);
  ref.prefixed = TakePrefix(ref.reference);
  ref.upperReference = UpperAnsi(ref.reference);
  ref.name = ref.upperReference;
  if (!ref.prefixed && varPrefix && ref.name.find('.') == std::string::npos) {
    ref.variableOnly = true;
    return ref;
  }
  if (ref.name == "$") {
    ref.endMark = true;
    return ref;
  }
  if (ref.name.ends_with('$')) ref.name.pop_back();
  SplitDottedName(ref);
  return ref;
}

}  // namespace qz
