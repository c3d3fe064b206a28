#pragma once
// Label calls outside the straight flow of the run loop. Events of windows,
// timers, hooks and other programs become label names that CallEventLabel runs
// as event routines; RunSubAt runs a routine as a nested run (mode -2) and puts
// the program counter back afterwards through the return stack; CallContextLabel
// runs a label of another script context (mode -3); CallEventLabelIn runs an
// event routine inside another context. BindCallParameters hands call arguments
// to a label's declared parameters, EnterLocalScope gives a label with option "L"
// its own variables.
//
// The guards against unwanted nesting: no routine runs while gSuppressEvents is
// set or no run is active; a mode-0 event does not interrupt a running routine;
// the label whose routine is still running (its name in the context's
// LastIRName) is not started again in mode 1 unless restarting is allowed; the
// event filter gEventVars may take an event before its label runs.
//
// Line indexes are 32-bit throughout.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/script/run_state.h"
#include "platform/runtime.h"

namespace qz {

class clScriptContext;
class clScriptLine;

struct LabelCallState {
  // True while RunSubAt runs a nested routine (also while such runs nest).
  bool gSubActive = false;
  // The return-stack depth just above the entry of the innermost nested run (0:
  // none runs); the entries from there on are that run's open calls.
  size_t nestedRunBase = 0;
  // The event filter: lines "pattern=variable", each line after a CR LF (so line
  // 0 stays empty). A variable whose value is a number other than 0 takes the
  // events whose label name fits the pattern; "#" before the variable switches
  // the line off. Emptied by the run preparation and the stop of a run.
  std::string gEventVars;
};

inline LabelCallState& LabelCalls() { return CurrentState<LabelCallState>(); }
inline std::string& gEventVars() { return LabelCalls().gEventVars; }

// Lets event routines run while it lives, whatever the calling line asked
// (gSuppressEvents cleared), and puts the caller's setting back afterwards: for
// the routines a command or a reference runs on purpose.
class EventsAllowed {
 public:
  EventsAllowed() : saved_(std::exchange(Run().gSuppressEvents, false)) {}
  ~EventsAllowed() { Run().gSuppressEvents = saved_; }
  EventsAllowed(const EventsAllowed&) = delete;
  EventsAllowed& operator=(const EventsAllowed&) = delete;

 private:
  bool saved_;
};

// Modes of CallEventLabel.
namespace eventmode {
inline constexpr int16_t kNoInterrupt = 0;  // dropped while a routine runs
inline constexpr int16_t kEvent = 1;        // runs nested, but not while it runs itself
inline constexpr int16_t kRestartable = 2;  // runs nested, also while it runs itself
}  // namespace eventmode

// The line index of a label of the current context, -1 when it has none.
int32_t FindLabel(std::string_view name, bool noWildcards = false);
// Whether the current context has a label of exactly this name, asked without
// building its label cache (clScriptContext::HasLabel): for the steps of a
// run's start that come before the preparation builds it.
bool LabelExists(std::string_view name);

// Runs the label of the current context as an event routine. True when the
// routine ran or the event filter took the event; false when nothing ran (events
// blocked, no run active, a mode-0 event during a routine, the label missing, or
// the label still running). Mode -1 is written back as 1; modes other than 0, 1
// and -1 run like 1 but may start a running label again.
bool CallEventLabel(const std::string& name, int16_t& mode, bool restartAllowed);

// CallEventLabel for the label on a line, under the name "#<line>" (a line
// outside the script runs nothing). held: a context the caller holds for the
// call; when it is the current one, the routine takes no share of its own.
bool CallEventLabelAtLine(int32_t labelLine, int16_t& mode, bool restartAllowed,
                          const clScriptContext* held = nullptr);

// The call frame of a script function: runs the function label on a line of
// the script as CallEventLabelAtLine(labelLine, kEvent, restart allowed,
// &script) runs it, with only what a function call needs when that comes to
// the same: the script current and held by the caller for the call, events
// not blocked, a run active and no event filter that could take the call.
// Anything else goes the general way. The routine's name "#<line>" stands in
// the context's LastIRName while it runs, the return stack bounds the depth
// (the overflow is reported as for any routine), and a stop the routine asks
// for while the run waits for the user ends the run as there.
bool CallFunctionLabel(clScriptContext& script, int32_t labelLine);

// Runs the current context from the start line as a nested routine until its
// return command (or a stop), then puts gCurLine back to the interrupted line.
// When the return stack has no room left, the overflow is reported and nothing
// runs. Start receives the popped line. openCalls: the open calls of a routine
// that a timed wait suspended, put back on the stack above the routine's own
// entry (its calls then return as before the wait).
void RunSubAt(int32_t& start, std::span<const int32_t> openCalls = {});

// Takes the innermost nested run's open calls off the return stack (bottom
// first), so that run can return past them to the line it interrupted; empty
// when no nested run is active.
std::vector<int32_t> TakeOpenCalls();

// CallEventLabel with the context made current for the call; the context stays
// alive until the call returns. Afterwards, when no run is active and no outside
// call is under way, the program ends. Always false.
bool CallEventLabelIn(std::shared_ptr<clScriptContext> context, const std::string& name,
                      int16_t& mode, bool restartAllowed);

// Runs a label of the context nested (mode -3), with the counter put back
// afterwards. An index of 0 is looked up in the macro context (nothing runs when
// it has no such label); an end line of 0 becomes the line before the first end
// marker (command -1) from the index on. chain: the context's variable lookups
// reach the caller's variables through its parent links; otherwise the context
// uses the caller's variable context for the call.
void CallContextLabel(std::shared_ptr<clScriptContext> context, const std::string& name,
                      int32_t& index, int32_t& endLine, bool chain);

// Opens a local variable scope in the current context when the line is a label
// with option "L". Returns 0.
int32_t EnterLocalScope(int32_t labelLine);

// Binds call arguments in the context's variables under the call identifier id:
// "<id>.Parameter", "<id>.ParameterAnzahl", "<id>.Parameter(<n>)", the entry id
// of ParaValues, and the label's declared parameters ("Name(a;b=5)": a and b,
// with 5 as b's default). A label text with anything after the ")" of its
// parameter list binds nothing. Arguments are separated by ";"; when the text
// holds a double quote, quoted parts keep their ";" and lose their quotes, and
// at most kMaxQuotedArguments are taken.
void BindCallParameters(clScriptContext& context, std::string_view id, std::string_view labelText,
                        std::string_view args);
// How a binding leaves the rows of the call's own names ("<id>.Parameter" ...).
enum class CallRows : uint8_t {
  kWritten,  // written as they are bound
  // Left pending in a scope that held no variable, where the rows of the last
  // call of the label stand laid out: written from the filed list when
  // something may read one (clVarContext), for a call whose routine seldom
  // does. The scope's reader then sees what kWritten leaves.
  kPendingInFreshScope,
};

// The same for the text of a label line (none: an empty text); what the line
// declares is worked out once and kept with the line until its text changes.
void BindCallParameters(clScriptContext& context, std::string_view id,
                        const clScriptLine* labelLine, std::string_view args,
                        CallRows callRows = CallRows::kWritten);

inline constexpr int32_t kMaxQuotedArguments = 1000;

// The text of a label line (its main parameter) as it stands in the line, for
// BindCallParameters; empty without a line.
std::string_view LabelTextOf(const clScriptLine* line);

// Registers the emptying of the event filter at run preparation and stop, and
// the event sources that run labels (a deferred label, a visible script window)
// as something that can still run the script.
void RegisterLabelCalls();

}  // namespace qz
