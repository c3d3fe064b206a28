#include "core/substitution/reference_parts.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/state/sys_state.h"
#include "model/script/script_state.h"
#include "platform/runtime.h"
#include "platform/text/short_text.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kPrefix = "QZ.";

void SplitFormat(Reference& ref) {
  const size_t mark = ref.reference.find(kFormatMark);
  if (mark == std::string::npos) return;
  ref.hasFormat = true;
  ref.format.assign(ref.reference, mark + 1);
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
        ref.args.assign(text, open + 1, close - open - 1);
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
  ref.args.assign(text, blank + 1);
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
  ref.category.assign(ref.name, 0, dot);
  ref.property.assign(ref.name, dot + 1);
  const size_t open = ref.category.find('(');
  if (open != std::string::npos && ref.category.ends_with(')')) {
    ref.index.assign(ref.category, open + 1, ref.category.size() - open - 2);
    ref.category.resize(open);
  }
}

}  // namespace

Reference TakeReferenceApart(std::string_view content, bool query) {
  return TakeReferenceApart(content, query, CurrentDefaultObject(), CurrentScript().VarPrefix);
}

namespace {

// Everything but the argument text.
Reference TakeApart(std::string content, bool query, std::string_view defaultObject,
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

// True when SplitArguments takes the argument text of a name with this text
// before its first blank from the parentheses: its last "(" follows its last
// ".", or no ")" closes it before the blank.
bool ArgumentsInParentheses(std::string_view name) {
  const size_t open = name.rfind('(');
  if (open == std::string_view::npos) return false;
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos || open > dot ||
         name.find(')', open + 1) == std::string_view::npos;
}

}  // namespace

size_t PlainArgumentBlank(std::string_view content) {
  const size_t blank = content.find(' ');
  if (blank == std::string_view::npos || blank == 0 || content.starts_with('.') ||
      ArgumentsInParentheses(content.substr(0, blank)) ||
      content.find(kFormatMark) != std::string_view::npos) {
    return std::string_view::npos;
  }
  return blank;
}

namespace {

// The parts of the names of the last few references with plain argument texts:
// a reference in a loop ("[Qz.FUNKTION.Eins [i]]") comes back with other
// arguments and copies its parts instead of taking its name apart again.
struct NamedParts {
  std::string name;  // as written, before the blank
  bool varPrefix = false;
  Reference parts;
};

struct KnownNames {
  static constexpr size_t kKept = 8;
  std::array<NamedParts, kKept> names;
  size_t next = 0;  // the entry to be replaced next

  const Reference& PartsOf(std::string_view name, std::string_view defaultObject, bool varPrefix) {
    for (const NamedParts& known : names) {
      if (known.varPrefix == varPrefix && !known.name.empty() && known.name == name) {
        return known.parts;
      }
    }
    Reference parts = TakeApart(std::string(name), false, defaultObject, varPrefix);
    NamedParts& known = names[next];
    next = (next + 1) % kKept;
    // Named last: an entry whose filing failed halfway matches nothing.
    known.name.clear();
    known.parts = std::move(parts);
    known.varPrefix = varPrefix;
    known.name = name;
    return known.parts;
  }
};

}  // namespace

// Made in the caller's place (one object returned).
Reference WithArguments(const Reference& nameParts, std::string_view args, bool query) {
  Reference ref = nameParts;
  ref.query = query;
  ref.args.assign(args);
  if (!ref.args.empty()) ref.upperArgs = UpperAnsi(ref.args);
  return ref;
}

const Reference* NamePartsOf(std::string_view content, std::string_view& args) {
  const size_t blank = PlainArgumentBlank(content);
  if (blank == std::string_view::npos) return nullptr;
  args = content.substr(blank + 1);
  return &CurrentState<KnownNames>().PartsOf(content.substr(0, blank), CurrentDefaultObject(),
                                             CurrentScript().VarPrefix);
}

Reference TakeReferenceApart(std::string_view content, bool query, std::string_view defaultObject,
                             bool varPrefix) {
  const size_t blank = PlainArgumentBlank(content);
  if (blank == std::string_view::npos) {
    return TakeApart(std::string(content), query, defaultObject, varPrefix);
  }
  return WithArguments(
      CurrentState<KnownNames>().PartsOf(content.substr(0, blank), defaultObject, varPrefix),
      content.substr(blank + 1), query);
}

namespace {

// Upper-cases a text from `from` on; digits and capitals, most keys, stay.
void UpperFrom(std::string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c >= 'a' && c <= 'z') || c >= 0x80) text[i] = UpperChar(text[i]);
  }
}

}  // namespace

namespace {

// `text` begins with `keep` characters of its own, followed by `tail`. A loop
// reads keys of one length pass after pass: such a tail is written over the
// last one in place.
void PutAfter(std::string& text, size_t keep, std::string_view tail) {
  if (text.size() == keep + tail.size()) {
    MoveText(text.data() + keep, tail.data(), tail.size());
    return;
  }
  text.resize(keep);
  text.append(tail);
}

}  // namespace

// Only the part after the name's own is written: `into` begins with it.
bool TakesKey(const Reference& nameParts, std::string_view key, Reference& into) {
  if (key.empty() || key.back() == '$' || key.find(' ') != std::string_view::npos ||
      HoldsMeaningfulMark(key)) {
    return false;
  }
  const size_t propertyFrom = nameParts.property.size();
  PutAfter(into.reference, nameParts.reference.size(), key);
  PutAfter(into.property, propertyFrom, key);
  UpperFrom(into.property, propertyFrom);
  const std::string_view upperKey = std::string_view(into.property).substr(propertyFrom);
  PutAfter(into.upperReference, nameParts.upperReference.size(), upperKey);
  PutAfter(into.name, nameParts.name.size(), upperKey);
  return true;
}

// Argument texts are short: one plain loop over a table.
bool HoldsMeaningfulMark(std::string_view args) {
  static constexpr std::array<bool, 256> kMarks = [] {
    std::array<bool, 256> marks{};
    for (const char c : std::string_view("[]\xA7")) marks[static_cast<unsigned char>(c)] = true;
    return marks;
  }();
  return std::any_of(args.begin(), args.end(),
                     [](char c) { return kMarks[static_cast<unsigned char>(c)]; });
}

}  // namespace qz
