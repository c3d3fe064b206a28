#include "sysvars/script/function_category.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/calls/label_calls.h"
#include "core/expressions/expression.h"
#include "core/run/run_loop.h"
#include "core/substitution/substitution.h"
#include "core/substitution/substitution_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/call_scopes.h"
#include "model/variables/var_context.h"
#include "platform/fault.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

// Appended to the reference, it finds the function's label whatever its
// parameter list.
constexpr std::string_view kAnyParameters = "(*)";

// A call as the function runs it: views of texts that outlive the call.
struct FunctionCall {
  std::string_view reference;  // "FUNKTION.Name", without parentheses
  std::string_view name;       // "Name": the arguments are bound under it
  std::string_view args;
};

// Where the name of a reference without parentheses begins: after its first ".".
size_t NameFrom(std::string_view reference) {
  const size_t dot = reference.find('.');
  return dot == std::string_view::npos ? reference.size() : dot + 1;
}

// "FUNKTION.Name(a;b)(2)" taken apart: the arguments, unless given apart, then
// the number of the field. It owns the texts its call views: not copied or
// moved.
class ParenthesisedCall {
 public:
  ParenthesisedCall(const std::string& written, const std::string& writtenArgs)
      : reference_(written) {
    std::string_view args = writtenArgs;
    if (args.empty()) {
      args_ = TakeParenArg(reference_);
      args = args_;
    }
    if (reference_.find('(') != std::string::npos) {
      const std::optional<int32_t> number = RoundToInt32(CalcExpr(TakeParenArg(reference_)));
      if (!number) RaiseError(err::kOverflow);
      field = *number;
    }
    const std::string_view reference = reference_;
    call = {reference, reference.substr(NameFrom(reference)), args};
  }
  ParenthesisedCall(const ParenthesisedCall&) = delete;
  ParenthesisedCall& operator=(const ParenthesisedCall&) = delete;

  FunctionCall call;
  int32_t field = 0;  // the 1-based ";"-field of the result to give; 0: all of it

 private:
  std::string reference_;
  std::string args_;
};

// A fresh variable scope for one call of a function of a script, the caller's
// variables its parent; the caller's scope comes back when the call ends.
class FunctionScope {
 public:
  // The script is held by the caller for the call.
  // The caller's scope is taken over, not shared once more: one count less to
  // raise and lower on every call.
  // The new scope is made first: should that fail, the script keeps its own.
  explicit FunctionScope(clScriptContext& script) : script_(script) {
    std::shared_ptr<clVarContext> own = NewCallScope();
    own_ = own.get();
    caller_ = std::move(script_.Variables);
    own->ParentContext = caller_;
    script_.Variables = std::move(own);
  }
  // The scope that ends is the call's own, or a local one of option L still
  // open above it, which holds the call's own.
  ~FunctionScope() { EndCallScope(std::exchange(script_.Variables, std::move(caller_))); }
  FunctionScope(const FunctionScope&) = delete;
  FunctionScope& operator=(const FunctionScope&) = delete;

  // True when the call's own scope is the script's and held by nothing else:
  // it is emptied as the call ends, the call's parameter list with it.
  bool EndsWithTheCall() const {
    return script_.Variables.get() == own_ && script_.Variables.use_count() == 1;
  }

 private:
  clScriptContext& script_;
  const clVarContext* own_ = nullptr;
  std::shared_ptr<clVarContext> caller_;
};

// The function's result variable as it left it, copied into `own`. Apart:
// most functions return a value.
[[gnu::noinline]] std::string_view ResultVariable(const clScriptContext& script,
                                                  std::string_view reference, std::string& own) {
  own = script.Variables ? script.Variables->GetVar(reference) : std::string();
  return own;
}

// What the function returned, where it stands, else its result variable.
[[gnu::always_inline]] inline std::string_view ResultOf(const clScriptContext& script,
                                                        std::string_view reference,
                                                        std::string& own) {
  if (!script.ReturnValue.empty()) return script.ReturnValue;
  return ResultVariable(script, reference, own);
}

// The script is held for the call by the caller. A call from a site (a
// prepared text read on every pass) runs in the call frame of its own; any
// other runs its label as an event routine.
std::string_view RunInScript(clScriptContext& script, int32_t labelLine, const FunctionCall& call,
                             bool fromSite, std::string& own) {
  const FunctionScope scope(script);
  // The frame of a site leaves the call's own rows pending: most functions
  // read their declared names only.
  BindCallParameters(script, call.name, script.Cmd(labelLine), call.args,
                     fromSite ? CallRows::kPendingInFreshScope : CallRows::kWritten);
  script.ReturnValue.clear();
  if (fromSite) {
    CallFunctionLabel(script, labelLine);
  } else {
    int16_t mode = eventmode::kEvent;
    CallEventLabelAtLine(labelLine, mode, true, &script);
  }
  if (!scope.EndsWithTheCall()) script.Variables->KillParaValues(call.name);
  return ResultOf(script, call.reference, own);
}

// A function of the macro context runs there with the macro's own variables,
// chained to the caller's for the call. The result is copied into `own`: the
// macro context is held for the call only.
std::string_view RunInMacro(int32_t labelLine, const FunctionCall& call, std::string& own) {
  const std::shared_ptr<clScriptContext> macro = SharedMacroScript();
  BindCallParameters(*macro, call.name, macro->Cmd(labelLine), call.args);
  macro->ReturnValue.clear();
  int32_t index = labelLine;
  int32_t endLine = 0;
  CallContextLabel(macro, std::string(call.reference).append(kAnyParameters), index, endLine, true);
  macro->Variables->KillParaValues(call.name);
  KeepResult(ResultOf(*macro, call.reference, own), own);
  return own;
}

// Where the function labels were found, so that a call in a loop does not
// compare its name with every label of the script again. Label texts do not
// change while a script runs; what does (lines added or removed, a label switched
// off) moves the layout stamp, and the memo starts afresh. Keyed by the script
// and the reference, compared without regard to case as labels are.
struct FunctionLabelKey {
  const clScriptContext* script = nullptr;
  std::string_view reference;  // views the owned text in a filed key
};

struct FunctionLabelEntry {
  std::string reference;
  int32_t line = -1;
};

struct FunctionLabelKeyHash {
  using is_transparent = void;
  size_t operator()(const FunctionLabelKey& key) const {
    return NoCaseHash()(key.reference) ^ std::hash<const void*>()(key.script);
  }
};

struct FunctionLabelKeyEqual {
  using is_transparent = void;
  bool operator()(const FunctionLabelKey& a, const FunctionLabelKey& b) const {
    return a.script == b.script && EqualsNoCase(a.reference, b.reference);
  }
};

struct FunctionLabelMemo {
  static constexpr size_t kMaxEntries = 1024;  // function names made at run time
  uint64_t stamp = 0;
  // The key views the reference its entry owns; entries never move.
  std::unordered_map<FunctionLabelKey, std::unique_ptr<FunctionLabelEntry>, FunctionLabelKeyHash,
                     FunctionLabelKeyEqual>
      lines;
  // The key found last, compared before anything is hashed: a call in a loop
  // names the same function every time.
  std::optional<std::pair<FunctionLabelKey, int32_t>> last;

  void Clear() {
    lines.clear();
    last.reset();
  }
};

// The line of the function label of a script for the reference, -1 when it has
// none.
int32_t FindFunctionLabel(clScriptContext& script, std::string_view reference) {
  FunctionLabelMemo& memo = CurrentState<FunctionLabelMemo>();
  if (memo.stamp != LineLayoutStamp() || memo.lines.size() >= FunctionLabelMemo::kMaxEntries) {
    memo.Clear();
    memo.stamp = LineLayoutStamp();
  }
  const FunctionLabelKey key{&script, reference};
  // A call in a loop writes its name the same way every time: compared as
  // written first.
  if (memo.last && memo.last->first.script == key.script &&
      (memo.last->first.reference == key.reference ||
       EqualsNoCase(memo.last->first.reference, key.reference))) {
    return memo.last->second;
  }
  if (const auto found = memo.lines.find(key); found != memo.lines.end()) {
    memo.last.emplace(found->first, found->second->line);
    return found->second->line;
  }
  const int32_t line = script.GetLabelIndex(std::string(reference).append(kAnyParameters));
  // The lookup may have reported duplicated labels and run script code.
  if (memo.stamp == LineLayoutStamp()) {
    auto entry =
        std::make_unique<FunctionLabelEntry>(FunctionLabelEntry{std::string(reference), line});
    const FunctionLabelKey filed{&script, entry->reference};
    memo.lines.emplace(filed, std::move(entry));
  }
  return line;
}

// The n-th ";"-field of a text, quoted parts kept whole; empty when it has fewer.
std::string FieldOf(std::string text, int32_t n) {
  std::string field;
  for (int32_t i = 0; i < n; ++i) {
    if (i > 0 && text.empty()) return {};
    field = std::move(text);
    text.clear();
    SplitFirstQuoted(field, text, ";");
  }
  return field;
}

// The current context, held for a call: the run loop holds the context its
// line runs in until the line ends, and a call from that line needs no share
// of its own; any other context is shared into `share`.
clScriptContext& CurrentScriptHeld(std::shared_ptr<clScriptContext>& share) {
  clScriptContext& script = CurrentScript();
  const RunInvocation* invocation = CurrentInvocation();
  if (invocation && invocation->HeldScript == &script) return script;
  share = SharedCurrentScript();
  return *share;
}

// FindFunctionLabel for a call from a site: the line the site found under the
// same line layout in the same script, without a lookup.
int32_t FunctionLabelAt(clScriptContext& script, std::string_view reference,
                        FunctionCallSite* site) {
  if (!site) return FindFunctionLabel(script, reference);
  const uint64_t stamp = LineLayoutStamp();
  if (site->script == &script && site->layoutStamp == stamp) return site->line;
  const int32_t line = FindFunctionLabel(script, reference);
  // The lookup may have reported duplicated labels and run script code.
  if (LineLayoutStamp() == stamp) {
    site->script = &script;
    site->layoutStamp = stamp;
    site->line = line;
  }
  return line;
}

// What the function of the current script, else of the macro context, gives,
// where it stands (ResultText); empty when neither has it. A context that
// nothing but the call holds any more is let go with it: its result is copied
// into `own` first.
std::string_view FunctionResult(const FunctionCall& call, FunctionCallSite* site,
                                std::string& own) {
  const EventsAllowed events;
  const FreshExpansionBounds bounds;
  std::shared_ptr<clScriptContext> share;
  clScriptContext& script = CurrentScriptHeld(share);
  if (const int32_t line = FunctionLabelAt(script, call.reference, site); line >= 0) {
    const std::string_view result = RunInScript(script, line, call, site != nullptr, own);
    if (!share || share.use_count() > 1) return result;
    KeepResult(result, own);
    return own;
  }
  if (const int32_t macroLine = FindFunctionLabel(MacroScript(), call.reference); macroLine >= 0) {
    return RunInMacro(macroLine, call, own);
  }
  return {};
}

}  // namespace

std::string_view CallScriptFunctionIn(const std::string& reference, const std::string& args,
                                      FunctionCallSite* site, std::string& own) {
  using Form = FunctionCallSite::Form;
  const std::string_view written = reference;
  if (site && site->form == Form::kPlain) {
    return FunctionResult({written, written.substr(site->nameFrom), args}, site, own);
  }
  if (written.find('(') == std::string_view::npos) {
    const size_t nameFrom = NameFrom(written);
    if (site) {
      site->form = Form::kPlain;
      site->nameFrom = nameFrom;
    }
    return FunctionResult({written, written.substr(nameFrom), args}, site, own);
  }
  if (site) site->form = Form::kParenthesised;
  const ParenthesisedCall parsed(reference, args);
  if (parsed.field > 0) {
    own = FieldOf(std::string(FunctionResult(parsed.call, site, own)), parsed.field);
    return own;
  }
  return FunctionResult(parsed.call, site, own);
}

std::string CallScriptFunction(const std::string& reference, const std::string& args,
                               FunctionCallSite* site) {
  std::string own;
  return ResultText(CallScriptFunctionIn(reference, args, site, own), own);
}

}  // namespace qz
