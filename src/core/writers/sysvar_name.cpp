#include "core/writers/sysvar_name.h"

#include <exception>

#include "model/text/splitters.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kViewPrefix = "ANZEIGE.";
constexpr std::string_view kNamedViewPrefix = "ANZEIGE(";
constexpr std::string_view kNamedViewEnd = ").";
constexpr std::string_view kQzCategory = "QZ";
constexpr std::string_view kQzPrefix = "QZ.";

void SplitCategory(SysVarName& parts) {
  const size_t dot = parts.key.find('.');
  parts.category = parts.key.substr(0, dot);
  parts.property = parts.key.substr(dot + 1);
  parts.index.clear();
  const size_t open = parts.category.find('(');
  if (open == std::string::npos || !parts.category.ends_with(')')) return;
  parts.index = parts.category.substr(open + 1, parts.category.size() - open - 2);
  parts.category.resize(open);
}

// "Anzeige." and "Anzeige(<window>).": the key keeps its "." and what follows,
// the category is empty, and the window name, if any, is noted. A key that
// begins with "Anzeige(" but holds no ")." stays as it is.
void TakeViewPrefix(SysVarName& parts) {
  std::string& key = parts.key;
  size_t rest = std::string::npos;
  if (key.starts_with(kViewPrefix)) {
    rest = kViewPrefix.size() - 1;
  } else if (key.starts_with(kNamedViewPrefix)) {
    const size_t end = key.find(kNamedViewEnd, kNamedViewPrefix.size());
    if (end == std::string::npos) return;
    parts.window = key.substr(kNamedViewPrefix.size(), end - kNamedViewPrefix.size());
    rest = end + 1;
  } else {
    return;
  }
  key.erase(0, rest);
  parts.category.clear();
  parts.index.clear();
  parts.property = key.substr(1);
}

}  // namespace

std::string_view KeyOfName(std::string_view name) {
  // Names are short and every store asks: a plain loop beats a call of memchr.
  size_t blank = 0;
  while (blank < name.size() && name[blank] != ' ') ++blank;
  name = name.substr(0, blank);
  if (name.ends_with('$')) name.remove_suffix(1);
  return name;
}

SysVarName ParseSysVarName(std::string_view name, std::string_view defaultObject) {
  SysVarName parts;
  parts.fullName = name;
  const size_t blank = name.find(' ');
  if (blank != std::string_view::npos) parts.arguments = TrimBlanks(name.substr(blank + 1));
  const std::string_view key = KeyOfName(name);
  parts.key = key;
  if (key.find('.') == std::string_view::npos) return parts;

  if (key.starts_with('.')) parts.key.insert(0, defaultObject);
  SplitCategory(parts);
  TakeViewPrefix(parts);
  if (parts.category == kQzCategory) {
    parts.kind = NameKind::kQz;
    parts.key.erase(0, kQzPrefix.size());
    return parts;
  }
  parts.kind = NameKind::kDotted;
  return parts;
}

std::string TakeOuterParens(std::string& text) {
  try {
    return TakeParenArg(text, false, true);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace qz
