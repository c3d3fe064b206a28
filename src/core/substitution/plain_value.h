#pragma once
// The value a prepared reference of a plain variable places, shared by every
// way that takes a calculation's slots or a call's argument text from the
// variables without the scan.
#include <string_view>

#include "core/expressions/prepared_expression.h"
#include "core/substitution/prepared_text.h"
#include "core/substitution/reference_parts.h"
#include "core/substitution/substitution_state.h"
#include "model/script/script_context.h"
#include "model/variables/var_context.h"

namespace qz {

// The text a prepared reference places as it reads when it is a plain variable
// of `script` ("[a]" in "[Qz.FUNKTION.Fib [a]]+[b]"): the variable's text (empty
// for none), valid until the next write to a variable, and its row (nullptr for
// none). False when the reference is no plain variable placed as it reads now,
// or when its text holds a mark that makes the scan go otherwise: a bracket, or
// any mark a call's argument text must not hold (inArguments).
// Inline: read for every slot of a calculation and every argument of a call
// read on every pass.
[[gnu::always_inline]] inline bool PlainText(const PreparedReference& ref,
                                             const DispatchTables& dispatch,
                                             const clScriptContext& script, bool inArguments,
                                             std::string_view& text, const SimpleVar*& found) {
  if (!ref.placedAsItReads || !script.Variables || !PlainVariable(ref, dispatch, script)) {
    return false;
  }
  found = script.Variables->FindSimpleVar(ref.key, ref.slot);
  text = found ? std::string_view(found->Value) : std::string_view();
  // The digits of a whole number hold no mark.
  if (found && found->wholeInText) return true;
  return !(inArguments ? HoldsMeaningfulMark(text) : HoldsBracket(text));
}

// The same as a calculation's slot value: the text with the whole number its
// variable keeps beside it.
[[gnu::always_inline]] inline bool PlainValue(const PreparedReference& ref,
                                              const DispatchTables& dispatch,
                                              const clScriptContext& script, bool inArguments,
                                              SlotValue& value) {
  const SimpleVar* found = nullptr;
  if (!PlainText(ref, dispatch, script, inArguments, value.text, found)) return false;
  if (found && found->wholeInText) {
    value.whole = found->number;
  } else {
    value.whole.reset();
  }
  return true;
}

}  // namespace qz
