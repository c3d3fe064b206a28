#include "core/substitution/variable_references.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/run/dispatch.h"
#include "core/run/run_preparation.h"
#include "core/substitution/plain_value.h"
#include "core/substitution/prepared_text.h"
#include "core/substitution/reference_parts.h"
#include "core/substitution/substitution_state.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/runtime.h"
#include "platform/text/number.h"

namespace qz {
namespace {

// A name that the reference takes as it stands: nothing in it is an escape, a
// bracket, a blank, an argument, a dotted or parenthesised part, a format, a final
// mark, an environment or ">>" name.
bool TakenAsItStands(std::string_view name) {
  // Bytes that mean something in a reference: checked in one pass, since a name
  // read on every pass is short.
  static constexpr std::array<bool, 256> kMeaningful = [] {
    std::array<bool, 256> meaningful{};
    for (int c = 0; c <= ' '; ++c) meaningful[static_cast<size_t>(c)] = true;
    for (const char c : std::string_view("[]^.()$%>\"\xA7\xB6")) {
      meaningful[static_cast<unsigned char>(c)] = true;
    }
    return meaningful;
  }();
  return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
    return kMeaningful[static_cast<unsigned char>(c)];
  });
}

// Asks the keywords only when their registration changed since they were last
// asked about the name.
bool RemembersKeyword(std::string_view upperName, KeywordMemo& memo) {
  const DispatchTables& tables = Dispatch();
  if (memo.stamp != tables.keywordsStamp) {
    memo.keyword = MayBeKeyword(tables, upperName);
    memo.stamp = tables.keywordsStamp;
  }
  return memo.keyword;
}

// The value a prepared reference read by the reader of its category's kept
// values places as it reads, kept in the reference until its next read: one
// that is not empty and holds no bracket.
bool StateValue(const PreparedReference& ref, SlotValue& value) {
  if (!ref.stateReader || !ref.placedAsItReads) return false;
  std::string& kept = ref.stateValue;
  kept.clear();
  if (!ref.stateReader(ref.parts, kept) || kept.empty() || HoldsBracket(kept)) return false;
  value.text = kept;
  value.whole.reset();
  return true;
}

// A slot's value counted against the bound of an expansion's length; digits
// alone are read once, as the steps read them.
[[gnu::always_inline]] inline bool CountedSlot(SlotValue& value, size_t& length) {
  length += value.text.size();
  if (length > kMaxExpandedLength) return false;
  if (!value.whole && !value.text.empty() && value.text.front() >= '0' &&
      value.text.front() <= '9') {
    value.whole = WholeNumberText(value.text);
  }
  return true;
}

// CalculatedFromPlainReferences' steps for a text with a value its category
// keeps, each slot a plain variable or such a value. Apart: a calculation of
// plain variables does not come here.
[[gnu::noinline]] double EvaluatedWithKeptValues(const PreparedSubstitution& prepared,
                                                 const PreparedExpression& calculation,
                                                 const clScriptContext& script) {
  const DispatchTables& dispatch = Dispatch();
  size_t length = prepared.escaped.size();
  return calculation.Evaluate([&](int32_t slot, SlotValue& value) {
    const PreparedReference& ref = prepared.references[static_cast<size_t>(slot)];
    return (PlainValue(ref, dispatch, script, false, value) || StateValue(ref, value)) &&
           CountedSlot(value, length);
  });
}

}  // namespace

const SimpleVar* VariableAsReferenceReads(std::string_view name) {
  if (!TakenAsItStands(name)) return nullptr;
  VarSlot slot;
  KeywordMemo keyword;
  return VariableAsReferenceReads(name, VarKey(name), slot, keyword);
}

const SimpleVar* VariableAsReferenceReads(std::string_view name, const VarKey& key, VarSlot& slot,
                                          KeywordMemo& keyword) {
  const SubstitutionState& state = CurrentState<SubstitutionState>();
  if (state.standIn || state.exhausted || state.depth >= kMaxSubstDepth) return nullptr;
  if (Run().gQueryMode || !TakenAsItStands(name)) return nullptr;
  const std::shared_ptr<clScriptContext>& script = Scripts().gCurrentScript;
  if (!script || !script->Variables) return nullptr;
  if (!script->VarPrefix && RemembersKeyword(key.Name(), keyword)) return nullptr;
  const SimpleVar* variable = script->Variables->FindSimpleVar(key, slot);
  if (!variable || variable->Value.size() > kMaxExpandedLength) return nullptr;
  const bool final = Preparation().gNoRescan;
  if (!final && (clVarContext::Brackets(*variable) & brackets::kClose)) return nullptr;
  return variable;
}

double CalculatedFromPlainReferences(const PreparedText& text,
                                     const PreparedExpression& calculation) {
  const auto& prepared = static_cast<const PreparedSubstitution&>(text);
  SubstitutionState& state = CurrentState<SubstitutionState>();
  if (state.standIn) return PreparedExpression::kNothing;
  // Without references the text expands to itself and leaves nothing behind.
  auto noSlot = [](int32_t, SlotValue&) { return false; };
  if (!prepared.opens) return calculation.Evaluate(noSlot);
  RunState& run = Run();
  if (state.exhausted || state.depth >= kMaxSubstDepth || !prepared.complete || run.gStop ||
      prepared.references.size() != static_cast<size_t>(calculation.Slots())) {
    return PreparedExpression::kNothing;
  }
  const std::shared_ptr<clScriptContext>& script = Scripts().gCurrentScript;
  if (!script || !script->Variables) return PreparedExpression::kNothing;
  const DispatchTables& dispatch = Dispatch();
  size_t length = prepared.escaped.size();
  // Inline in each way the calculation takes.
  auto read = [&](int32_t slot, SlotValue& value) __attribute__((always_inline)) {
    const PreparedReference& ref = prepared.references[static_cast<size_t>(slot)];
    return PlainValue(ref, dispatch, *script, false, value) && CountedSlot(value, length);
  };
  double value = calculation.Evaluate(read);
  if (PreparedExpression::IsNothing(value)) {
    // A value a category keeps stopped the steps, which changed nothing: they
    // run again with it.
    if (!prepared.keptValues) return value;
    value = EvaluatedWithKeptValues(prepared, calculation, *script);
    if (PreparedExpression::IsNothing(value)) return value;
  }
  LeaveAsAnExpansionEnds(state, run);
  return value;
}

bool ExpandedAroundLastNumber(const PreparedText& text, std::string_view& before,
                              std::string_view& digits) {
  const auto& prepared = static_cast<const PreparedSubstitution&>(text);
  SubstitutionState& state = CurrentState<SubstitutionState>();
  if (state.standIn || prepared.references.size() != 1) return false;
  const PreparedReference& ref = prepared.references.front();
  // Taken as PlainReferencesPlaced takes a text of plain references, for
  // digits only, which hold no bracket.
  if (ref.open == 0 || ref.close + 1 != prepared.escaped.size() || ref.parts.hasFormat ||
      state.exhausted || state.depth >= kMaxSubstDepth || !prepared.complete || Run().gStop) {
    return false;
  }
  const std::shared_ptr<clScriptContext>& script = Scripts().gCurrentScript;
  if (!script || !script->Variables || !PlainVariable(ref, Dispatch(), *script)) return false;
  const SimpleVar* found = script->Variables->FindSimpleVar(ref.key, ref.slot);
  if (!found || !found->wholeInText) return false;
  before = std::string_view(prepared.escaped).substr(0, ref.open);
  digits = found->Value;
  LeaveAsAnExpansionEnds(state, Run());
  return true;
}

// A prepared text whose references are all plain variables, each value placed
// where its reference stood ("VAR(a).[i]" assigned to on every pass), gives what
// the scan gives when no value holds a bracket: with no "]" brought in, the scan
// takes each reference as prepared and finds nothing after the last. False, with
// `expansion` left as it was, when the scan may go otherwise (a bracket in a
// value, a format, a bound in reach on the way, a stop).
bool PlainReferencesPlaced(SubstitutionState& state, const PreparedSubstitution& prepared,
                           std::string& expansion) {
  if (state.exhausted || state.depth >= kMaxSubstDepth || !prepared.complete || Run().gStop) {
    return false;
  }
  const std::shared_ptr<clScriptContext>& script = Scripts().gCurrentScript;
  if (!script || !script->Variables) return false;
  const clVarContext& variables = *script->Variables;
  const DispatchTables& dispatch = Dispatch();
  const std::string_view escaped = prepared.escaped;
  size_t length = escaped.size();
  for (const PreparedReference& ref : prepared.references) {
    if (ref.parts.hasFormat || !PlainVariable(ref, dispatch, *script)) return false;
    const SimpleVar* found = variables.FindSimpleVar(ref.key, ref.slot);
    const std::string_view value = found ? std::string_view(found->Value) : std::string_view();
    // The digits of a whole number hold no bracket.
    if (!(found && found->wholeInText) && HoldsBracket(value)) return false;
    length = length - (ref.close + 1 - ref.open) + value.size();
    if (length > kMaxExpandedLength) return false;
  }
  std::string placed;
  placed.reserve(length);
  size_t from = 0;
  for (const PreparedReference& ref : prepared.references) {
    const SimpleVar* found = variables.FindSimpleVar(ref.key, ref.slot);
    placed.append(escaped, from, ref.open - from);
    if (found) placed.append(found->Value);
    from = ref.close + 1;
  }
  placed.append(escaped, from);
  expansion = std::move(placed);
  LeaveAsAnExpansionEnds(state, Run());
  return true;
}

// A prepared text that is one reference of a plain variable and nothing else
// ("[x]") gives the variable's value as the scan would: placed, with nothing left
// to find after it, in `value` (valid until the next write to a variable). False
// when the scan has more to do (a value holding a "]" that is scanned again, a
// format, a bound in reach); then it runs as usual. A function's returned
// variable is read this way on every call.
bool WholeVariableValue(SubstitutionState& state, const PreparedSubstitution& prepared,
                        std::string_view& value) {
  if (state.exhausted || state.depth >= kMaxSubstDepth || !prepared.complete ||
      prepared.references.size() != 1) {
    return false;
  }
  const PreparedReference& ref = prepared.references.front();
  if (ref.open != 0 || ref.close + 1 != prepared.escaped.size() || ref.parts.hasFormat) {
    return false;
  }
  const std::shared_ptr<clScriptContext>& script = Scripts().gCurrentScript;
  if (!script || !PlainVariable(ref, Dispatch(), *script)) return false;
  const std::shared_ptr<clVarContext>& variables = script->Variables;
  const SimpleVar* found = variables ? variables->FindSimpleVar(ref.key, ref.slot) : nullptr;
  if (found) {
    const bool final =
        ref.markedFinal || Preparation().gNoRescan || ref.parts.upperReference.ends_with('$');
    if (found->Value.size() > kMaxExpandedLength ||
        (!final && (clVarContext::Brackets(*found) & brackets::kClose))) {
      return false;
    }
    value = found->Value;
  } else {
    value = {};
  }
  LeaveAsAnExpansionEnds(state, Run());
  return true;
}

}  // namespace qz
