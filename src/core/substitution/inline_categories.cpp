// The categories that the substitution answers itself (inline_categories.h).
#include "core/substitution/inline_categories.h"

#include <charconv>
#include <utility>

#include "core/expressions/expression.h"
#include "core/state/last_message.h"
#include "core/substitution/reference.h"
#include "core/substitution/substitution.h"
#include "core/views/view_selection.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/var_context.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "services/sysvar_service.h"

namespace qz {
namespace {

// PARAMETER takes a property between these two, in binary order, as a position.
constexpr std::string_view kFirstPosition = "1";
constexpr std::string_view kLastPosition = "99";

// The number at the start of a text: an optional sign, digits and one "."
// decimal point, read up to the first other character; 0 when there is none.
double LeadingNumber(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  size_t end = 0;
  bool point = false;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (c == '.' && !point) {
      point = true;
    } else if (c < '0' || c > '9') {
      break;
    }
  }
  double value = 0;
  std::from_chars(text.data(), text.data() + end, value);
  return negative ? -value : value;
}

// The value at a 1-based position of a parameter list; empty outside the list.
std::string ValueAt(const clVarContext::ParameterList& list, double position) {
  const std::optional<int32_t> index = RoundToInt32(position);
  if (!index || *index < 1 || static_cast<size_t>(*index) > list.size()) return {};
  return list[static_cast<size_t>(*index) - 1];
}

// The parameter list of the call named by the index, else the one added last.
const clVarContext::ParameterList* ParameterList(std::string_view index) {
  const auto& variables = CurrentScript().Variables;
  if (!variables) return nullptr;
  const auto& lists = variables->ParaValues;
  if (!index.empty()) return lists.Find(index);
  return lists.empty() ? nullptr : &lists.Entries().back().Value;
}

// The property expanded as a reference of its own in a context `levels` up.
std::string ReadUp(int32_t levels, const CategoryQuery& query) {
  CurrentScriptSwitch use(SharedScriptContextUp(levels));
  return SubstVars("[" + query.property + "]", query.query, true);
}

}  // namespace

std::string NoCategoryValue(CategoryQuery&) { return {}; }

std::string MessageCategory(CategoryQuery& query) {
  const LastMessageRecord& message = LastMessage();
  if (query.property == "NUMMER") return std::to_string(message.Number);
  // A message that carried a text reads as that text.
  if (query.property == "LPARAM") {
    return message.LParamText ? *message.LParamText : std::to_string(message.LParam);
  }
  if (query.property == "WPARAM") return std::to_string(message.WParam);
  return {};
}

std::string FunctionCategory(const Reference& nameParts, const std::string& args) {
  std::string own;
  return ResultText(SysVars().CallScriptFunction(nameParts.reference, args, nullptr, own), own);
}

std::string ParameterCategory(CategoryQuery& query) {
  std::string property = query.property;
  const std::string argument = TakeParenArg(property);
  const clVarContext::ParameterList* list = ParameterList(query.index);
  if (!list) return {};
  if (property == "ANZAHL") return std::to_string(list->size());
  if (property == "WERT") return ValueAt(*list, LeadingNumber(argument));
  if (property >= kFirstPosition && property <= kLastPosition) {
    return ValueAt(*list, LeadingNumber(property));
  }
  return {};
}

std::string CopyCategory(CategoryQuery& query) {
  const auto& variables = CurrentScript().Variables;
  if (!variables) return {};
  if (query.property == "QUELLDATEI") return variables->RuntimeVar(copyslot::kSourceFile);
  if (query.property == "ZIELDATEI") return variables->RuntimeVar(copyslot::kTargetFile);
  return {};
}

std::string ParentVariablesCategory(CategoryQuery& query) {
  int16_t levels = 0;
  if (!query.index.empty()) {
    const std::optional<int16_t> evaluated = RoundToInt16(CalcExpr(query.index));
    if (!evaluated) RaiseError(err::kOverflow);
    levels = *evaluated;
  }
  return ReadUp(levels == 0 ? 1 : levels, query);
}

std::string MainVariablesCategory(CategoryQuery& query) { return ReadUp(-1, query); }

}  // namespace qz
