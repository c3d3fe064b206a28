#include "core/substitution/calls_along.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "core/run/dispatch.h"
#include "core/run/run_preparation.h"
#include "core/substitution/plain_value.h"
#include "core/substitution/prepared_text.h"
#include "core/substitution/reference_parts.h"
#include "core/substitution/substitution.h"
#include "core/substitution/substitution_state.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"

namespace qz {

namespace {

// SignedDigits, each character of a value that is such digits copied to `into`
// as it is checked (kCopy): a walk keeps the digits of every call it reads.
template <bool kCopy>
[[gnu::always_inline]] inline bool DigitsOf(std::string_view value, SlotValue& slot, char* into) {
  const char* at = value.data();
  const char* const end = at + value.size();
  if (at == end) return false;
  const bool sign = *at == '-' || *at == '+';
  if (sign) {
    if constexpr (kCopy) *into++ = *at;
    if (++at == end) return false;
  }
  const auto digits = end - at;
  uint64_t whole = 0;
  for (; at != end; ++at) {
    const auto digit = static_cast<unsigned char>(*at - '0');
    if (digit > 9) return false;
    if constexpr (kCopy) *into++ = *at;
    whole = whole * 10 + digit;
  }
  constexpr std::ptrdiff_t kExactDigits = 15;
  if (!sign && digits <= kExactDigits) slot.whole = static_cast<double>(whole);
  return true;
}

// CallArgumentText for a call whose argument text is its one reference and
// nothing else (oneReference), inline in the walk: the value of the variable.
[[gnu::always_inline]] inline bool OneArgumentText(const PreparedSubstitution& prepared,
                                                   const PreparedEnclosing& call,
                                                   const clScriptContext& script,
                                                   const DispatchTables& dispatch, size_t inPos,
                                                   size_t written, std::string& args) {
  if (!call.reader || call.end > prepared.references.size() || call.open < inPos) return false;
  const PreparedReference& ref = prepared.references[call.firstInside];
  std::string_view value;
  const SimpleVar* found = nullptr;
  // The length of the expansion up to the argument text, had the call been
  // written out, its value and the text after the call.
  const size_t before = written + (ref.open - inPos);
  if (!PlainText(ref, dispatch, script, true, value, found) ||
      before + value.size() + (prepared.escaped.size() - call.close) > kMaxExpandedLength) {
    return false;
  }
  args.assign(value.data(), value.size());
  return true;
}

}  // namespace

bool CallArgumentText(const PreparedSubstitution& prepared, const PreparedEnclosing& call,
                      const clScriptContext& script, const DispatchTables& dispatch,
                      size_t inPos, size_t written, std::string& args) {
  if (!call.reader || call.keyedName || call.argumentsMarked ||
      call.end > prepared.references.size() || call.open < inPos) {
    return false;
  }
  const std::string_view text = prepared.escaped;
  size_t from = call.open + 1 + call.argsFrom;
  // The length of the expansion up to the argument text, had the call been
  // written out.
  const size_t before = written + (from - inPos);
  for (size_t index = call.firstInside; index < call.end; ++index) {
    const PreparedReference& ref = prepared.references[index];
    // The text alone: a slot value made for it was filled with a string
    // instruction that stalled every call.
    std::string_view value;
    const SimpleVar* found = nullptr;
    if (ref.open < from || !PlainText(ref, dispatch, script, true, value, found)) return false;
    // A call in a loop mostly passes one value and nothing around it.
    if (ref.open > from) args.append(text.data() + from, ref.open - from);
    args.append(value.data(), value.size());
    from = ref.close + 1;
    if (before + args.size() + (text.size() - from) > kMaxExpandedLength) return false;
  }
  if (call.close > from) args.append(text.data() + from, call.close - from);
  return true;
}

bool WholeCallArguments(const PreparedSubstitution& prepared, std::string& args) {
  const PreparedEnclosing& call = prepared.enclosings.front();
  const std::shared_ptr<clScriptContext>& script = Scripts().gCurrentScript;
  if (call.argumentsMarked || !script || !script->Variables) return false;
  const clVarContext& variables = *script->Variables;
  const DispatchTables& dispatch = Dispatch();
  const std::string_view escaped = prepared.escaped;
  size_t length = escaped.size();
  size_t from = call.open + 1 + call.argsFrom;
  for (const PreparedReference& ref : prepared.references) {
    if (!ref.placedAsItReads || !PlainVariable(ref, dispatch, *script)) return false;
    const SimpleVar* found = variables.FindSimpleVar(ref.key, ref.slot);
    const std::string_view value = found ? std::string_view(found->Value) : std::string_view();
    if (!(found && found->wholeInText) && HoldsMeaningfulMark(value)) return false;
    length = length - (ref.close + 1 - ref.open) + value.size();
    if (length > kMaxExpandedLength) return false;
    // A call in a loop mostly passes one value and nothing around it.
    if (ref.open > from) args.append(escaped.substr(from, ref.open - from));
    args.append(value);
    from = ref.close + 1;
  }
  if (call.close > from) args.append(escaped.substr(from, call.close - from));
  return true;
}

bool SignedDigits(std::string_view value, SlotValue& slot) {
  return DigitsOf<false>(value, slot, nullptr);
}

namespace {

// Whether the text is calls alone as far as references go: every reference
// inside one of them, none standing between them, and each call a slot.
bool CallsAlone(const PreparedSubstitution& prepared, int32_t slotCount) {
  const std::vector<PreparedEnclosing>& calls = prepared.enclosings;
  if (calls.empty() || calls.size() > CallsAlong::kMostCalls ||
      calls.size() != static_cast<size_t>(slotCount) || calls.front().firstInside != 0 ||
      calls.back().end != prepared.references.size()) {
    return false;
  }
  for (size_t k = 1; k < calls.size(); ++k) {
    if (calls[k - 1].end != calls[k].firstInside) return false;
  }
  return true;
}

// The walk stops at call `k`, read: its value kept for the scan to settle.
// Apart: the walk's loop stays small enough to keep its own moves inline.
[[gnu::noinline]] void StopAtRead(CallsAlong& along, size_t k, bool failed,
                                  std::string_view value) {
  along.taken = k;
  along.failed = failed;
  KeepResult(value, along.read);
  along.stop = CallsAlong::Stop::kRead;
}

}  // namespace

void WalkCallsAlong(const PreparedSubstitution& prepared, int32_t slotCount, CallsAlong& along) {
  RunState& run = Run();
  if (run.gStop || !CallsAlone(prepared, slotCount)) return;
  const SubstitutionState& state = CurrentState<SubstitutionState>();
  const PreparationState& preparation = Preparation();
  const DispatchTables& dispatch = Dispatch();
  ScriptState& scripts = Scripts();
  const std::string_view text = prepared.escaped;
  const std::vector<PreparedEnclosing>& calls = prepared.enclosings;
  size_t inPos = 0;
  size_t written = 0;  // the length of the expansion up to inPos
  for (size_t k = 0;; ++k) {
    // What a call ran may have changed the script or the rescans.
    const std::shared_ptr<clScriptContext>& script = scripts.gCurrentScript;
    std::string& args = along.args;
    args.clear();
    if (!script || preparation.gNoRescan || k == calls.size() ||
        !(calls[k].oneReference
              ? OneArgumentText(prepared, calls[k], *script, dispatch, inPos, written, args)
              : CallArgumentText(prepared, calls[k], *script, dispatch, inPos, written, args))) {
      along.taken = k;
      if (k == calls.size() && script && !preparation.gNoRescan) {
        along.stop = CallsAlong::Stop::kAll;
      } else if (k > 0) {
        along.stop = CallsAlong::Stop::kBefore;
      }
      return;
    }
    const PreparedEnclosing& call = calls[k];
    written += call.open - inPos;
    const bool final =
        ContentMarkedFinal(text, call, args) || call.parts.upperReference.ends_with('$');
    bool failed = false;
    // Read where it stands: most values are digits, taken from there.
    const std::string_view value =
        ReadSafely(call.reader, call.parts, args, &call.site, failed, along.read);
    SlotValue slot;
    if (failed || final || run.gStop || state.exhausted || value.size() > CallsAlong::kDigitsRoom ||
        !DigitsOf<true>(value, slot, along.digits[k].data()) ||
        written + value.size() + (text.size() - call.close - 1) > kMaxExpandedLength) {
      StopAtRead(along, k, failed, value);
      return;
    }
    along.sizes[k] = static_cast<uint8_t>(value.size());
    along.wholes[k] = slot.whole;
    written += value.size();
    inPos = call.close + 1;
  }
}

}  // namespace qz
