#include "sysvars/writer/sysvar_writer.h"

#include <exception>
#include <string_view>

#include "core/errors/error_report.h"
#include "core/state/sys_state.h"
#include "core/views/view_selection.h"
#include "core/writers/sysvar_name.h"
#include "core/writers/writer_table.h"
#include "model/script/script_state.h"
#include "sysvars/writer/fall_through.h"
#include "sysvars/writer/window_routes.h"

namespace qz {
namespace {

// With the variable prefix set, every name that no category or owner takes is
// the script's own variable, single keywords included.
bool VariablePrefixSet() { return CurrentScript().VarPrefix; }

// The writer of a key (its parentheses taken out) among the single keywords,
// the element forms included; nullptr when none takes it.
const SysVarWriter* KeywordSlot(std::string_view key) {
  const SysVarWriter* slot = key.starts_with('.') && IsElementProperty(key.substr(1))
                                 ? &SysVarWriters().element
                                 : FindKeywordWriter(key);
  return slot && *slot ? slot : nullptr;
}

bool WriteKeyword(SysVarName& name, std::string& value, std::string& originalValue) {
  name.parenArg = TakeOuterParens(name.key);
  const SysVarWriter* slot = KeywordSlot(name.key);
  return slot && RunWriter(*slot, name, value, originalValue);
}

// Whether a key holds no dot, and whether it holds a "(": told in one pass over
// its few bytes.
bool UndottedWithoutParentheses(std::string_view key, bool& parenthesised) {
  parenthesised = false;
  for (const char c : key) {
    if (c == '.') return false;
    parenthesised |= c == '(';
  }
  return true;
}

// True when a "." stands before the first blank: the key is dotted. Told at
// the dot, without finding the key's end first.
bool DottedBeforeBlank(std::string_view name) {
  for (const char c : name) {
    if (c == ' ') return false;
    if (c == '.') return true;
  }
  return false;
}

// Most assignments name a plain variable: an undotted key without parentheses
// that no keyword takes. Told from the key alone, before the name is taken apart.
bool PlainVariable(std::string_view name) {
  if (DottedBeforeBlank(name)) return false;
  const std::string_view key = KeyOfName(name);
  bool parenthesised = false;
  if (!UndottedWithoutParentheses(key, parenthesised)) return false;
  if (!parenthesised && !KeywordSlot(key)) return true;
  return VariablePrefixSet();
}

// "Anzeige(<window>).": the window becomes current for good. False when it does
// not exist; that is reported and nothing is written.
bool SelectNamedWindow(const SysVarName& name) {
  if (!name.window || SelectView(*name.window, false)) return true;
  ReportScriptError("Zielfenster '" + *name.window + "' nicht gefunden!", "Setzen");
  return false;
}

bool WriteDotted(SysVarName& name, std::string& value, std::string& varName,
                 std::string& originalValue) {
  const size_t row = CategoryRow(name.category);
  if (row == kWindowRoutesRow) {
    if (WriteWindowRoute(name, value, originalValue)) return true;
  } else if (row < kCategoryRows.size()) {
    if (RunWriter(SysVarWriters().categories[row], name, value, originalValue)) return true;
  }
  if (OfferToOwners(name, value, varName)) return true;
  return !VariablePrefixSet() && WriteKeyword(name, value, originalValue);
}

}  // namespace

bool LeavesToVariables(std::string_view Name) {
  try {
    return PlainVariable(Name);
  } catch (const std::exception&) {
    return false;
  }
}

bool LeavesToVariablesForGood(std::string_view Name) {
  const std::string_view key = KeyOfName(Name);
  bool parenthesised = false;
  return UndottedWithoutParentheses(key, parenthesised) && !parenthesised &&
         !FindKeywordWriter(key);
}

bool SetSysVar(const std::string& Name, std::string& Value, std::string& VarName,
               std::string& OriginalValue) {
  try {
    if (PlainVariable(Name)) return false;
    SysVarName name = ParseSysVarName(Name, CurrentDefaultObject());
    name.writtenName = VarName;
    switch (name.kind) {
      case NameKind::kUndotted:
        return !VariablePrefixSet() && WriteKeyword(name, Value, OriginalValue);
      case NameKind::kQz:
        return WriteKeyword(name, Value, OriginalValue);
      case NameKind::kDotted:
        return !SelectNamedWindow(name) || WriteDotted(name, Value, VarName, OriginalValue);
    }
  } catch (const std::exception&) {
    // A step failed outside the writers, which skip their own failures: the name
    // counts as taken, as it does after any failing write.
  }
  return true;
}

}  // namespace qz
