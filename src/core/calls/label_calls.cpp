// Nested runs share every run-state global with the run they interrupt; what a
// nested run must leave as it found it (the program counter, the current
// context, gSubActive) its caller saves and puts back here. Contexts switched in
// for a call are held by a shared reference for the call's duration, so a
// routine that releases their owner (a window closing, an object destroyed)
// cannot pull the lines from under the run.
#include "core/calls/label_calls.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/calls/label_timer.h"
#include "core/errors/error_report.h"
#include "core/run/lifecycle.h"
#include "core/run/program_end.h"
#include "core/run/return_stack.h"
#include "core/run/run_loop.h"
#include "core/substitution/substitution.h"
#include "core/support/shared_helpers.h"
#include "core/views/view_registry.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/call_rows.h"
#include "model/variables/call_scopes.h"
#include "platform/text/number.h"
#include "platform/text/short_text.h"
#include "platform/text/text.h"
#include "services/sysvar_service.h"

namespace qz {
namespace {

// True when an entry of the event filter for this label name names a variable
// holding a number other than 0. The list is read from a copy: expanding a
// variable may run script code that changes the filter.
bool FilterTakesEvent(const LabelCallState& calls, std::string_view name) {
  const std::string filter = calls.gEventVars;
  std::string variable;
  for (int32_t line = FindNameValue(filter, 0, name, variable); line != 0;
       line = FindNameValue(filter, line, name, variable)) {
    if (variable.starts_with('#')) continue;
    if (StrToNumber(SubstVars("[" + variable + "]", false, true)) != 0) return true;
  }
  return false;
}

// What a nested run changes in the label-call state, put back as it ends, also
// when a script error ends it: whether a routine runs (gSubActive) and the depth
// of the innermost nested run's open calls.
class NestedRunScope {
 public:
  explicit NestedRunScope(LabelCallState& calls)
      : calls_(calls), subActive_(calls.gSubActive), base_(calls.nestedRunBase) {}
  ~NestedRunScope() {
    calls_.gSubActive = subActive_;
    calls_.nestedRunBase = base_;
  }
  NestedRunScope(const NestedRunScope&) = delete;
  NestedRunScope& operator=(const NestedRunScope&) = delete;

 private:
  LabelCallState& calls_;
  bool subActive_;
  size_t base_;
};

// True when every line was pushed; a refused push has reported the overflow.
bool PushAll(std::span<const int32_t> lines) {
  return std::all_of(lines.begin(), lines.end(), PushReturnLine);
}

// Takes the entry at the depth back with everything above it (calls the nested
// run left open); -1 when the entry is gone.
[[gnu::always_inline]] inline int32_t TakeEntryAt(std::vector<int32_t>& stack, size_t depth) {
  if (stack.size() <= depth) return -1;
  const int32_t entry = stack[depth];
  stack.resize(depth);
  return entry;
}

// Pushes the interrupted line (and the open calls of a resumed routine above it),
// runs the nested run, takes its own entry back into gCurLine. Nothing runs when
// a push is refused: popping afterwards would take an entry that belongs to an
// outer call. A routine (routine: true) counts as running from before the push,
// so events that arrive while an overflow is reported find it running. Built
// into its callers: the state they looked up already serves the whole run.
template <class NestedRun>
[[gnu::always_inline]] inline void RunNested(RunState& run, LabelCallState& calls, bool routine,
                                             NestedRun&& nestedRun, int32_t& popped,
                                             std::span<const int32_t> openCalls = {}) {
  const NestedRunScope scope(calls);
  if (routine) calls.gSubActive = true;
  std::vector<int32_t>& stack = ReturnLines();
  const size_t entries = stack.size();
  if (!PushReturnLine(run.gCurLine)) return;
  if (openCalls.empty() || PushAll(openCalls)) {
    calls.nestedRunBase = entries + 1;
    nestedRun();
  }
  popped = TakeEntryAt(stack, entries);
  if (popped >= 0) run.gCurLine = popped;
}

// The line before the first end marker of a loaded script from the index on; 0
// when there is none.
int32_t LineBeforeEndMarker(const clScriptContext& context, int32_t index) {
  for (int32_t line = std::max(index, 1); line <= context.LineCount(); ++line) {
    if (context.Cmd(line)->Command == kEndMarkerCommand) return line - 1;
  }
  return 0;
}

// The declared parameters of a label text "Name(a;b=5)"; false when nothing may
// be bound (text after the ")").
bool DeclaredParameters(const std::string& labelText, std::vector<std::string>& declared) {
  const size_t open = labelText.find('(');
  if (open == std::string::npos) return true;
  const size_t close = labelText.find(')', open + 1);
  std::string declaration = labelText;
  if (close != std::string::npos) {
    if (close != labelText.size() - 1) return false;
    declaration = labelText.substr(open + 1, close - open - 1);
  }
  const std::vector<std::string_view> pieces = SplitAt(declaration, ";");
  std::vector<std::string> names(pieces.begin(), pieces.end());
  declared.insert(declared.end(), names.begin(), names.end());
  return true;
}

// Arguments with quotes: a ";" inside quotes does not separate, each argument
// loses one pair of enclosing quotes, a trailing ";" adds nothing.
std::vector<std::string> QuotedArguments(std::string_view args) {
  std::vector<std::string> arguments;
  std::string rest(args);
  while (!rest.empty() && arguments.size() < static_cast<size_t>(kMaxQuotedArguments)) {
    std::string argument = std::move(rest);
    SplitFirstQuoted(argument, rest, ";", true);
    arguments.push_back(std::move(StripQuotes(argument)));
  }
  return arguments;
}

// An argument written into the room of the last call's: a call in a loop
// passes texts as long as the last one's, copied over them in place. The text
// views the caller's text, never the list.
[[gnu::always_inline]] inline void WriteArgument(std::string& argument, std::string_view text) {
  if (argument.size() != text.size()) {
    argument.assign(text);
    return;
  }
  MoveText(argument.data(), text.data(), text.size());
}

// Split at each of the `separators` ";" it holds, made over in the room of the
// list and its texts.
[[gnu::always_inline]] inline void PlainArguments(std::string_view args, size_t separators,
                                                  std::vector<std::string>& arguments) {
  if (args.empty()) {
    arguments.clear();
    return;
  }
  arguments.resize(separators + 1);
  size_t start = 0;
  for (size_t n = 0; n < separators; ++n) {
    const size_t end = args.find(';', start);
    WriteArgument(arguments[n], {args.data() + start, end - start});
    start = end + 1;
  }
  WriteArgument(arguments[separators], {args.data() + start, args.size() - start});
}

// The arguments of a call, made over in the room of the list given; true when
// the text was split at every ";" (it holds no quote), so the list joined with
// ";" gives the text back. Argument texts are short: one loop looks for quotes
// and counts the separators.
[[gnu::always_inline]] inline bool CallArguments(std::string_view args,
                                                 std::vector<std::string>& arguments) {
  enum : uint8_t { kPlain, kQuote, kSeparator };
  static constexpr std::array<uint8_t, 256> kKinds = [] {
    std::array<uint8_t, 256> kinds{};
    kinds['"'] = kQuote;
    kinds[';'] = kSeparator;
    return kinds;
  }();
  size_t separators = 0;
  for (const char c : args) {
    const uint8_t kind = kKinds[static_cast<unsigned char>(c)];
    if (kind == kPlain) continue;
    if (kind == kQuote) {
      arguments = QuotedArguments(args);
      return false;
    }
    ++separators;
  }
  PlainArguments(args, separators, arguments);
  return true;
}

// One declared parameter of a label: "a" or "b=5" taken apart once.
struct DeclaredParameter {
  std::string name;
  std::string upperName;  // as the system-variable writer is offered it
  std::string defaultValue;
};

// The names a call binds under its ID: "ID.Parameter", "ID.ParameterAnzahl" and
// "ID.Parameter(n)" for the positions seen so far.
class CallNames {
 public:
  explicit CallNames(std::string_view id)
      : id_(id),
        parameter_(id_ + std::string(callrows::kText)),
        count_(id_ + std::string(callrows::kCount)) {}

  // A number no other names of a call ID had: the rows laid out for them are
  // told apart by it.
  uint64_t Serial() const { return serial_; }
  // True when the names stand as a row keeps them: only a blank at the front of
  // the ID would be trimmed (each name ends in a letter or ")").
  bool AsKept() const { return !id_.starts_with(' '); }
  const std::string& Parameter() const { return parameter_; }
  const std::string& Count() const { return count_; }
  // The name of the 0-based position n; positions past the first few are
  // joined into the scratch text instead of being kept.
  std::string_view Position(size_t n, std::string& scratch) {
    constexpr size_t kKeptPositions = 32;
    if (n >= kKeptPositions) return scratch = Joined(n);
    while (positions_.size() <= n) positions_.push_back(Joined(positions_.size()));
    return positions_[n];
  }

 private:
  std::string Joined(size_t n) const { return callrows::PositionName(id_, n); }

  static uint64_t NewSerial() {
    static uint64_t serials = 0;
    return ++serials;
  }

  uint64_t serial_ = NewSerial();
  std::string id_;
  std::string parameter_;
  std::string count_;
  std::vector<std::string> positions_;
};

// What a call works out from a text (a call ID, a label text), kept so that a
// call in a loop does not work it out again. Texts made at run time could grow
// the memo without end, so it starts afresh past a bound.
template <class Value>
struct TextMemo {
  static constexpr size_t kMaxTexts = 1024;
  using Values = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
  Values values;
  // The entry given last, compared before anything is hashed: a call in a loop
  // asks for the same text every time. Entries do not move; it goes with them.
  typename Values::value_type* last = nullptr;

  template <class Make>
  [[gnu::always_inline]] Value& FindOrMake(std::string_view text, Make make) {
    if (last && SameText(last->first, text)) [[likely]] return last->second;
    return FindOrMakeAnew(text, make);
  }

 private:
  template <class Make>
  [[gnu::noinline]] Value& FindOrMakeAnew(std::string_view text, Make make) {
    if (const auto found = values.find(text); found != values.end()) return Remember(*found);
    if (values.size() >= kMaxTexts) {
      values.clear();
      last = nullptr;
    }
    return Remember(*values.emplace(std::string(text), make()).first);
  }

  Value& Remember(typename Values::value_type& entry) {
    last = &entry;
    return entry.second;
  }
};

// The joined names of a call ID. Valid until the next call.
[[gnu::always_inline]] inline CallNames& NamesOf(std::string_view id) {
  return CurrentState<TextMemo<CallNames>>().FindOrMake(id, [&id] { return CallNames(id); });
}

// What binding a call of one label needs beyond its arguments: its declared
// parameters, or that it binds nothing (text after the ")").
struct PreparedLabel {
  bool bindsNothing = false;
  std::vector<DeclaredParameter> declared;
  // Every declared name stands as a row keeps it, holds no "." (so it is none
  // of the call's own names) and no two are the same: bound into a fresh scope,
  // each makes a row of its own.
  bool namesApart = false;
  // The system-variable writer leaves every declared name, whatever is
  // registered later: asked once.
  mutable bool namesLeftForGood = false;
  // The rows a call bound into its fresh scope last: under the names of which
  // call ID (CallNames::Serial, 0: none), how many positions, which declared
  // parameters (a bit each), and the layout number they were given
  // (clVarContext::NewRowLayout). A call in a loop or a recursion binds the
  // same rows every time.
  struct RowLayout {
    uint64_t names = 0;
    size_t positions = 0;
    uint64_t declared = 0;
    uint64_t number = 0;
    bool operator==(const RowLayout&) const = default;
  };
  mutable RowLayout lastRows;

  // The layout number of the rows described (number left 0).
  uint64_t LayoutOf(RowLayout rows) const {
    if (rows != RowLayout{lastRows.names, lastRows.positions, lastRows.declared, 0}) {
      rows.number = clVarContext::NewRowLayout();
      lastRows = rows;
    }
    return lastRows.number;
  }
};

// Whether the declared names are apart (PreparedLabel::namesApart).
bool DeclaredNamesApart(const std::vector<DeclaredParameter>& declared) {
  for (size_t i = 0; i < declared.size(); ++i) {
    const std::string_view name = declared[i].name;
    if (name.empty()) continue;
    if (name.front() == ' ' || name.back() == ' ' || name.back() == '$' ||
        name.find('.') != std::string_view::npos) {
      return false;
    }
    for (size_t j = 0; j < i; ++j) {
      if (EqualsNoCase(declared[j].name, name)) return false;
    }
  }
  return true;
}

PreparedLabel PrepareLabel(const std::string& labelText) {
  PreparedLabel prepared;
  std::vector<std::string> texts;
  if (!DeclaredParameters(labelText, texts)) {
    prepared.bindsNothing = true;
    return prepared;
  }
  for (std::string& text : texts) {
    DeclaredParameter parameter;
    if (!text.empty()) {
      parameter.name = std::move(text);
      SplitFirstQuoted(parameter.name, parameter.defaultValue, "=", true);
      parameter.upperName = UpperAnsi(parameter.name);
    }
    prepared.declared.push_back(std::move(parameter));
  }
  prepared.namesApart = DeclaredNamesApart(prepared.declared);
  return prepared;
}

// What a label line declares, kept with the line: a routine called in a loop
// binds its arguments without parsing its label text again, and a line whose
// text changes drops it. Held by a shared reference, since binding may run
// script code that edits the line.
struct DeclaredPlan : LinePlan {
  std::shared_ptr<PreparedLabel> label;
};

// The line's label prepared now and kept with it.
[[gnu::noinline]] const std::shared_ptr<PreparedLabel>& PrepareLabelOf(const clScriptLine& line) {
  auto plan = std::make_unique<DeclaredPlan>();
  plan->label = std::make_shared<PreparedLabel>(PrepareLabel(std::string(LabelTextOf(&line))));
  const std::shared_ptr<PreparedLabel>& label = plan->label;
  line.KeepPlan(std::move(plan));
  return label;
}

// The line's prepared label; it stays until the line's options change. Inline:
// a routine called in a loop finds it kept.
[[gnu::always_inline]] inline const std::shared_ptr<PreparedLabel>& PreparedLabelOf(
    const clScriptLine& line) {
  if (const DeclaredPlan* plan = line.PlanOf<DeclaredPlan>()) [[likely]] return plan->label;
  return PrepareLabelOf(line);
}

// The value a declared parameter takes: its argument, else its default; nullptr
// when it takes none.
[[gnu::always_inline]] inline const std::string* DeclaredValue(const DeclaredParameter& parameter,
                                                               const std::string* argument) {
  if (argument && !argument->empty()) return argument;
  return parameter.defaultValue.empty() ? nullptr : &parameter.defaultValue;
}

// DeclaredNamesPlain for a label whose names were not found left for good.
[[gnu::noinline]] bool DeclaredNamesLeftNow(const SysVarService& sysVars,
                                            const PreparedLabel& label) {
  const auto leftBy = [&label](const auto& leaves) {
    return std::all_of(label.declared.begin(), label.declared.end(),
                       [&leaves](const DeclaredParameter& parameter) {
                         return parameter.name.empty() || leaves(parameter.upperName);
                       });
  };
  if (!leftBy(sysVars.LeavesName)) return false;
  if (sysVars.LeavesNameForGood && leftBy(sysVars.LeavesNameForGood)) {
    label.namesLeftForGood = true;
  }
  return true;
}

// True when the system-variable writer leaves every declared name of the label
// to the variables at once, so binding them runs no script code.
[[gnu::always_inline]] inline bool DeclaredNamesPlain(const PreparedLabel& label) {
  const SysVarService& sysVars = SysVars();
  if (!sysVars.LeavesName) return false;
  if (label.namesLeftForGood) [[likely]] return true;
  return DeclaredNamesLeftNow(sysVars, label);
}

// How a declared parameter is bound.
enum class Binding {
  kWriter,  // offered to the system-variable writer first
  kPlain,   // straight into the variables
  kNewRow,  // straight into a row of its own: the scope holds no such name
};

// Visits each declared parameter that takes a value from the call, in order:
// visit(position, parameter, value).
template <class Visit>
[[gnu::always_inline]] inline void ForEachDeclaredValue(
    const PreparedLabel& label, const clVarContext::ParameterList& arguments, Visit visit) {
  // Counted once: the visit writes through references the compiler cannot
  // tell apart from the lists.
  const size_t declared = label.declared.size();
  const size_t given = arguments.size();
  for (size_t i = 0; i < declared; ++i) {
    const DeclaredParameter& parameter = label.declared[i];
    if (parameter.name.empty()) continue;
    const std::string* value = DeclaredValue(parameter, i < given ? &arguments[i] : nullptr);
    if (value) visit(i, parameter, *value);
  }
}

// Binds the declared parameters to the arguments of the call.
void BindDeclared(clVarContext& variables, const PreparedLabel& label,
                  const clVarContext::ParameterList& arguments, Binding binding) {
  ForEachDeclaredValue(label, arguments,
                       [&](size_t, const DeclaredParameter& parameter, const std::string& value) {
                         switch (binding) {
                           case Binding::kNewRow:
                             variables.AddPlainVar(parameter.name, value);
                             break;
                           case Binding::kPlain:
                             variables.SetPlainVar(parameter.name, value);
                             break;
                           case Binding::kWriter:
                             variables.SetVar(parameter.name, value);
                             break;
                         }
                       });
}

// "#<line>", the name of a routine called by its line, written in place. A
// copy is a few stores: it holds its text.
class LineLabelName {
 public:
  explicit LineLabelName(int32_t line)
      : size_(static_cast<uint8_t>(
            std::to_chars(text_.data() + 1, text_.data() + text_.size(), line).ptr -
            text_.data())) {}
  std::string_view View() const { return {text_.data(), size_}; }

 private:
  std::array<char, 16> text_{'#'};
  uint8_t size_;
};

// The name of the line called by its line last: a function called in a loop or
// a recursion names the same line on every call.
struct LastLineName {
  int32_t line = 0;
  LineLabelName name{0};
};

// Valid until the next routine is called by its line: a caller that runs
// anything meanwhile copies it.
[[gnu::always_inline]] inline const LineLabelName& NameOfLine(int32_t line) {
  LastLineName& last = CurrentState<LastLineName>();
  if (last.line != line) [[unlikely]] last = {line, LineLabelName(line)};
  return last.name;
}

// Opens a local variable scope in the context, its variables the scope's parent.
void OpenLocalScope(clScriptContext& script) {
  std::shared_ptr<clVarContext> local = NewCallScope();
  local->LVParentContext = std::move(script.Variables);
  script.Variables = std::move(local);
}

// EnterLocalScope for the current script, built into the routine calls: every
// call asks, few labels have the option.
[[gnu::always_inline]] inline void EnterLabelScope(clScriptContext& script, int32_t labelLine) {
  const clScriptLine* line = script.Cmd(labelLine);
  if (line && line->Command == kLabelCommand && line->OptionPresent("L")) OpenLocalScope(script);
}

// The nested run of a routine from its start line, its label's local scope
// opened first.
struct RoutineRun {
  clScriptContext& script;
  const int32_t& start;
  std::span<const int32_t> openCalls;

  [[gnu::always_inline]] void operator()() const {
    EnterLabelScope(script, start - 1);
    int32_t first = start;
    // Each open call lowers the mode as the call itself did.
    auto mode = static_cast<int16_t>(runmode::kSubroutine -
                                     runmode::kCallStep * static_cast<int>(openCalls.size()));
    RunScript(first, mode);
  }
};

// RunSubAt for the current script, built into the routine calls of events and
// functions: each of them runs one nested routine in the frame of the call.
[[gnu::always_inline]] inline void RunRoutine(RunState& run, LabelCallState& calls,
                                              clScriptContext& script, int32_t& start,
                                              std::span<const int32_t> openCalls) {
  RunNested(run, calls, true, RoutineRun{script, start, openCalls}, start, openCalls);
}

// Offers the event to the filter under its name, which becomes the context's
// LastIRName. True when the filter took it: a swallowed event ran no routine,
// and the guard must not block the same event once the filter lets it pass, so
// the name before it is put back. Apart from the routine call: only a script
// with a filter pays for the copy.
[[gnu::noinline]] bool OfferedToFilter(const LabelCallState& calls, clScriptContext& script,
                                       std::string_view name) {
  std::string previous = script.LastIRName;
  script.LastIRName.assign(name);
  if (!FilterTakesEvent(calls, name)) return false;
  script.LastIRName = std::move(previous);
  return true;
}

// The name offered becomes the context's LastIRName, written into the room of
// the name before: a routine called in a loop offers a name on every call. A
// routine that calls itself first thing finds its name there already.
[[gnu::always_inline]] inline void OfferName(std::string& lastName, std::string_view name) {
  if (SameText(lastName, name)) return;
  lastName.clear();
  lastName.append(name.data(), name.size());
}

// A stop request that a routine made while the run waits for the user (Abort or
// Cancel in one of its boxes, an error that stops the run) ends the program
// here, as the user's abort: no line of the run would see the request before
// the user did something more, and meanwhile every routine would stop after its
// first line, the windows up and answering nothing. A routine that a running
// line started leaves the request to that line, whose run then ends.
// "Programm_Abbruch" runs in full, so the request is taken back for it; the end
// stops the run.
void EndRunStoppedByRoutine(RunState& run) {
  if (!run.gRunning || run.gOutsideCall || run.gMainState.Mode == 0) return;
  run.gStop = false;
  EndRunAborted();
}

// CallEventLabel with the way its label line is found in the script the routine
// runs in: by the name, or a line known already.
// held: a context the caller holds for the call; when it is the current one,
// no share of it is taken here.
template <class LabelLine>
[[gnu::always_inline]] inline bool CallEventRoutine(std::string_view name, int16_t& mode,
                                                    bool restartAllowed, LabelLine labelLineOf,
                                                    const clScriptContext* held = nullptr) {
  RunState& run = Run();
  if (run.gSuppressEvents || !run.gRunning) return false;
  LabelCallState& calls = LabelCalls();
  if (mode == eventmode::kNoInterrupt && calls.gSubActive) return false;
  if (mode == -1) mode = eventmode::kEvent;
  // The context stays alive while its routine runs, whatever the routine does.
  clScriptContext* const script = &CurrentScript();
  const std::shared_ptr<clScriptContext> share =
      script == held ? nullptr : Scripts().gCurrentScript;
  // Whether the label is the one whose routine still runs, as it stood before
  // anything ran: the guard against starting it again, where it applies.
  const bool guarded = mode == eventmode::kEvent && !restartAllowed;
  const bool offeredAgain = guarded && script->LastIRName == name;
  // The script the routine runs in: the filter's variables may run script code.
  clScriptContext* current = script;
  if (!calls.gEventVars.empty()) {
    if (OfferedToFilter(calls, *script, name)) return true;
    current = &CurrentScript();
  } else {
    OfferName(script->LastIRName, name);
  }
  const int32_t labelLine = labelLineOf(*current);
  if (labelLine < 0) return false;
  if (offeredAgain) return false;
  int32_t start = labelLine + 1;
  const bool stopLeftToRoutine = !run.gStop && RunWaitsForUser();
  RunRoutine(run, calls, *current, start, {});
  script->LastIRName.clear();
  if (run.gStop && stopLeftToRoutine) [[unlikely]] EndRunStoppedByRoutine(run);
  return true;
}

// The number of a call's arguments as text, written into the room given when it
// has more than one digit.
[[gnu::always_inline]] inline std::string_view CountText(size_t count, std::array<char, 24>& room) {
  static constexpr std::string_view kDigits = "0123456789";
  if (count < kDigits.size()) return {kDigits.data() + count, 1};
  return {room.data(), std::to_chars(room.data(), room.data() + room.size(), count).ptr};
}

// The most rows a call binds into its fresh scope at once.
constexpr size_t kFreshRows = 8;

// The values of a call's fresh rows, in order: the first `count` are set. The
// room is left as it is until a value is set (an assignment starts a member's
// life in a union), so a call does not clear room it does not use.
class FreshRowValues {
 public:
  FreshRowValues() {}  // NOLINT: the room stays unset on purpose
  // At most kFreshRows.
  void Add(std::string_view value) { values_[count_++] = value; }
  size_t Count() const { return count_; }
  std::span<const std::string_view> Written() const { return {values_, count_}; }

 private:
  union {
    std::string_view values_[kFreshRows];  // NOLINT: set element by element
  };
  size_t count_ = 0;
};

// The rows of BindFreshRows added by their names and laid out under the number,
// in the order of the values written: the call's own names first (callRows of
// them), then, with declared, the declared parameters that take a value.
[[gnu::noinline]] void AddFreshRows(clVarContext& variables, uint64_t number,
                                    const PreparedLabel& label, CallNames* names,
                                    const clVarContext::ParameterList& arguments, bool declared,
                                    std::span<const std::string_view> written, size_t callRows) {
  std::array<std::string_view, kFreshRows> rowNames;
  size_t rows = 0;
  if (names) {
    rowNames[rows++] = names->Parameter();
    rowNames[rows++] = names->Count();
    // The names are kept for every position first: views of them stay valid.
    std::string unused;
    if (!arguments.empty()) names->Position(arguments.size() - 1, unused);
    for (size_t n = 0; n < arguments.size(); ++n) rowNames[rows++] = names->Position(n, unused);
  }
  if (declared) {
    ForEachDeclaredValue(label, arguments,
                         [&](size_t, const DeclaredParameter& parameter, const std::string&) {
                           rowNames[rows++] = parameter.name;
                         });
  }
  variables.AddPlainRows(number, std::span(rowNames.data(), rows), written, callRows);
}

// The values of the call's own rows, in their order.
[[gnu::always_inline]] inline void AddCallValues(FreshRowValues& values, std::string_view args,
                                                 std::string_view count,
                                                 const clVarContext::ParameterList& arguments) {
  values.Add(args);
  values.Add(count);
  for (const std::string& argument : arguments) values.Add(argument);
}

// The fresh rows of a call whose own rows were to be left pending, bound
// anew by their names: all of them written, the call's own first.
void AddFreshRowsWritten(clVarContext& variables, uint64_t number,
                                           const PreparedLabel& label, CallNames& names,
                                           std::string_view args, std::string_view count,
                                           const clVarContext::ParameterList& arguments,
                                           bool declared, const FreshRowValues& declaredValues) {
  FreshRowValues values;
  AddCallValues(values, args, count, arguments);
  for (const std::string_view value : declaredValues.Written()) values.Add(value);
  const size_t callRows = 2 + arguments.size();
  AddFreshRows(variables, number, label, &names, arguments, declared, values.Written(), callRows);
}

// Binds the call's own names and, with declared, the declared parameters into
// a fresh scope at once, into the rows as the last call of the label laid them
// out where they still stand so; false, and nothing bound, when they are more
// than kFreshRows. callRowsPending: the call's own rows are left pending where
// they are laid out already (the argument text is the list joined with ";").
[[gnu::always_inline]] inline bool BindFreshRows(clVarContext& variables,
                                                 const PreparedLabel& label, CallNames* names,
                                                 std::string_view args, std::string_view count,
                                                 const clVarContext::ParameterList& arguments,
                                                 bool declared, bool callRowsPending) {
  const size_t callRows = names ? 2 + arguments.size() : 0;
  if (callRows + (declared ? label.declared.size() : 0) > kFreshRows) return false;
  const size_t pending = callRowsPending ? callRows : 0;
  FreshRowValues values;
  PreparedLabel::RowLayout layout;
  if (names) {
    layout.names = names->Serial();
    layout.positions = arguments.size();
    if (pending == 0) AddCallValues(values, args, count, arguments);
  }
  // The declared parameters that take a value, a bit each.
  if (declared) {
    // Set apart from a layout without the declared names, whatever binds.
    layout.declared = uint64_t{1} << kFreshRows;
    ForEachDeclaredValue(label, arguments,
                         [&](size_t i, const DeclaredParameter&, const std::string& value) {
                           layout.declared |= uint64_t{1} << i;
                           values.Add(value);
                         });
  }
  const uint64_t number = label.LayoutOf(layout);
  const std::span<const std::string_view> written = values.Written();
  // The declared parameters are what a routine calculates with.
  if (variables.AddLaidOutRows(number, written, callRows - pending, pending)) [[likely]] {
    return true;
  }
  if (pending != 0) {
    AddFreshRowsWritten(variables, number, label, *names, args, count, arguments, declared, values);
  } else {
    AddFreshRows(variables, number, label, names, arguments, declared, written, callRows);
  }
  return true;
}

// Binds a call's arguments for a prepared label. The label is held by the
// caller; script code run while binding may drop the caller's hold, so a binding
// that may run it takes a share of its own. callRows: whether the call's own
// rows may be left pending in a fresh scope.
[[gnu::always_inline]] inline void BindPrepared(clScriptContext& context, std::string_view id,
                                                const std::shared_ptr<PreparedLabel>& prepared,
                                                std::string_view args,
                                                CallRows callRows = CallRows::kWritten) {
  const PreparedLabel& label = *prepared;
  if (label.bindsNothing) return;
  clVarContext& variables = *context.Variables;
  // No script code runs while the names and the filed list are in use: plain
  // assignments only.
  CallNames* names = id.empty() ? nullptr : &NamesOf(id);
  // In a fresh scope (a function's own) every name bound makes a new row: the
  // call's names differ from each other and, holding a ".", from declared names
  // that are apart.
  const bool fresh = variables.HoldsNoVars() && label.namesApart && (!names || names->AsKept());
  if (!variables.ParaValues.empty()) variables.KillParaValues(id);
  // The list is made over in the room an ended call's list left; args views the
  // caller's text, never a list of this context.
  clVarContext::ParameterList* added = variables.ParaValues.AddToFill(id);
  const bool joined = added && CallArguments(args, *added);
  const clVarContext::ParameterList& arguments = added ? *added : *variables.ParaValues.Find(id);
  std::array<char, 24> countRoom;
  const std::string_view count = CountText(arguments.size(), countRoom);
  const bool declaredPlain = label.declared.empty() || DeclaredNamesPlain(label);
  const bool callRowsPending = joined && callRows == CallRows::kPendingInFreshScope;
  if (!fresh || !BindFreshRows(variables, label, names, args, count, arguments, declaredPlain,
                               callRowsPending)) {
    if (names) {
      const auto bind = [&variables, fresh](std::string_view name, std::string_view value) {
        if (fresh) {
          variables.AddPlainVar(name, value);
        } else {
          variables.SetPlainVar(name, value);
        }
      };
      bind(names->Parameter(), args);
      bind(names->Count(), count);
      std::string scratch;
      for (size_t n = 0; n < arguments.size(); ++n) bind(names->Position(n, scratch), arguments[n]);
    }
    if (declaredPlain) {
      BindDeclared(variables, label, arguments, fresh ? Binding::kNewRow : Binding::kPlain);
    }
  }
  if (declaredPlain) return;
  // Setting a declared parameter reaches the system-variable writer, which may
  // run script code: the prepared label and the variable context stay alive
  // across it, and the values come from a copy, since a nested call under the
  // same ID may replace the filed list.
  const std::shared_ptr<const PreparedLabel> heldLabel = prepared;
  const std::shared_ptr<clVarContext> heldVariables = context.Variables;
  BindDeclared(*heldVariables, *heldLabel, clVarContext::ParameterList(arguments),
               Binding::kWriter);
}

}  // namespace

int32_t EnterLocalScope(int32_t labelLine) {
  EnterLabelScope(CurrentScript(), labelLine);
  return 0;
}

int32_t FindLabel(std::string_view name, bool noWildcards) {
  const std::shared_ptr<clScriptContext> script = SharedCurrentScript();
  return script->GetLabelIndex(name, noWildcards);
}

bool LabelExists(std::string_view name) { return CurrentScript().HasLabel(name); }

bool CallEventLabel(const std::string& name, int16_t& mode, bool restartAllowed) {
  return CallEventRoutine(name, mode, restartAllowed,
                          [&name](const clScriptContext&) { return FindLabel(name); });
}

bool CallEventLabelAtLine(int32_t labelLine, int16_t& mode, bool restartAllowed,
                          const clScriptContext* held) {
  // The name "#<line>" finds the line while it lies inside the script; the
  // number need not be read back from the name.
  const LineLabelName name = NameOfLine(labelLine);
  return CallEventRoutine(
      name.View(), mode, restartAllowed,
      [labelLine](const clScriptContext& current) {
        return labelLine >= 1 && labelLine <= current.LineCount() ? labelLine : -1;
      },
      held);
}

bool CallFunctionLabel(clScriptContext& script, int32_t labelLine) {
  RunState& run = Run();
  LabelCallState& calls = LabelCalls();
  if (run.gSuppressEvents || !run.gRunning || !calls.gEventVars.empty() ||
      &CurrentScript() != &script) [[unlikely]] {
    int16_t mode = eventmode::kEvent;
    return CallEventLabelAtLine(labelLine, mode, true, &script);
  }
  OfferName(script.LastIRName, NameOfLine(labelLine).View());
  if (labelLine < 1 || labelLine > script.LineCount()) [[unlikely]] return false;
  int32_t start = labelLine + 1;
  const bool stopLeftToRoutine = !run.gStop && RunWaitsForUser();
  RunRoutine(run, calls, script, start, {});
  script.LastIRName.clear();
  if (run.gStop && stopLeftToRoutine) [[unlikely]] EndRunStoppedByRoutine(run);
  return true;
}

void RunSubAt(int32_t& start, std::span<const int32_t> openCalls) {
  RunRoutine(Run(), LabelCalls(), CurrentScript(), start, openCalls);
}

std::vector<int32_t> TakeOpenCalls() {
  const size_t base = LabelCalls().nestedRunBase;
  std::vector<int32_t>& stack = ReturnLines();
  if (base == 0 || stack.size() <= base) return {};
  std::vector<int32_t> open(stack.begin() + static_cast<std::ptrdiff_t>(base), stack.end());
  stack.resize(base);
  return open;
}

bool CallEventLabelIn(std::shared_ptr<clScriptContext> context, const std::string& name,
                      int16_t& mode, bool restartAllowed) {
  if (context) {
    CurrentScriptSwitch current(context);
    CallEventLabel(name, mode, restartAllowed);
  }
  const RunState& run = Run();
  if (!run.gRunning && !run.gOutsideCall) QuitProgram(quitmode::kByScript);
  return false;
}

void CallContextLabel(std::shared_ptr<clScriptContext> context, const std::string& name,
                      int32_t& index, int32_t& endLine, bool chain) {
  if (Run().gSuppressEvents || !context) return;
  if (index == 0) {
    index = MacroScript().GetLabelIndex(name);
    if (index == -1) return;
  }
  if (endLine == 0) endLine = LineBeforeEndMarker(*context, index);
  const std::shared_ptr<clScriptContext> caller = SharedCurrentScript();
  const std::shared_ptr<clVarContext> ownVariables = context->Variables;
  if (!chain) {
    context->Variables = caller->Variables;
  } else if (context != caller) {
    context->ParentContext = caller.get();
    context->Variables->ParentContext = caller->Variables;
  }
  {
    CurrentScriptSwitch current(context);
    const int32_t labelLine = FindLabel(name);
    if (labelLine >= 0) {
      int32_t popped = 0;
      RunNested(
          Run(), LabelCalls(), false,
          [labelLine] {
            int32_t first = labelLine;
            int16_t mode = runmode::kContextLabel;
            RunScript(first, mode);
          },
          popped);
    }
  }
  if (chain) {
    context->ParentContext = nullptr;
    context->Variables->ParentContext.reset();
  } else {
    context->Variables = ownVariables;
  }
}



void BindCallParameters(clScriptContext& context, std::string_view id, std::string_view labelText,
                        std::string_view args) {
  BindPrepared(context, id, std::make_shared<PreparedLabel>(PrepareLabel(std::string(labelText))),
               args);
}

void BindCallParameters(clScriptContext& context, std::string_view id,
                        const clScriptLine* labelLine, std::string_view args, CallRows callRows) {
  if (!labelLine) {
    BindCallParameters(context, id, std::string_view(), args);
    return;
  }
  BindPrepared(context, id, PreparedLabelOf(*labelLine), args, callRows);
}

std::string_view LabelTextOf(const clScriptLine* line) {
  return line ? line->OptionAt(line->FindOption(" ")).Value : std::string_view();
}

void RegisterLabelCalls() {
  const auto emptyFilter = [] { gEventVars().clear(); };
  Lifecycle().onPrepareRun.push_back(emptyFilter);
  Lifecycle().onStopRun.push_back(emptyFilter);
  Lifecycle().resumeSources.push_back(DeferredLabelPending);
  Lifecycle().resumeSources.push_back(AnyViewVisible);
}

}  // namespace qz
