#pragma once
// What the run time asks of the system-variable categories: the writer that
// every assigned name is offered to, script functions, element properties, the
// colour dialog, and reading and writing the properties of script objects.
// Neutral until the subsystems that own them fill the entries.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime.h"

namespace qz {

class clScriptContext;

// What one place that calls a script function over and over with the same
// reference (a prepared text read on every pass of a loop) keeps between its
// calls, so that the next call neither takes the reference apart nor looks for
// the label again: whether the reference is written without parentheses (its
// name then begins at nameFrom), and the label line found in a script context
// under a line layout. CallScriptFunction fills it; a new site knows nothing.
struct FunctionCallSite {
  enum class Form : uint8_t { kUnknown, kPlain, kParenthesised };
  Form form = Form::kUnknown;
  size_t nameFrom = 0;
  const clScriptContext* script = nullptr;
  uint64_t layoutStamp = 0;
  int32_t line = -1;
};

struct SysVarService {
  // Offered every assigned name first: true when it took the name as a system
  // variable (name upper-cased; trimmedName in its own case).
  std::function<bool(const std::string& name, std::string& value, std::string& trimmedName,
                     std::string& originalValue)>
      SetSysVar =
          [](const std::string&, std::string&, std::string&, std::string&) { return false; };
  // True when SetSysVar leaves a name (upper-cased) to the variables at once,
  // without running anything; installed together with SetSysVar. Empty: not
  // known, every name goes through SetSysVar.
  std::function<bool(std::string_view name)> LeavesName;
  // True when LeavesName leaves a name (upper-cased) whatever writers are
  // registered and whatever is set later, so a caller may remember the answer
  // with the name; installed together with LeavesName. Empty: ask every time.
  std::function<bool(std::string_view name)> LeavesNameForGood;
  // Runs a script function ("FUNKTION.Name", its argument text) and gives its
  // result where it stands: the calling context's return value, or `own` for a
  // result made for the call (ResultText). A caller that calls with the same
  // reference over and over passes a site of its own (else nullptr), where the
  // call keeps what it worked out.
  std::function<std::string_view(const std::string& reference, const std::string& args,
                                 FunctionCallSite* site, std::string& own)>
      CallScriptFunction = [](const std::string&, const std::string&, FunctionCallSite*,
                              std::string&) { return std::string_view(); };
  std::function<std::string(const std::string& element, const std::string& property,
                            const std::string& id)>
      SubstElementProps =
          [](const std::string&, const std::string&, const std::string&) { return std::string(); };
  // The colour dialog starting at colour; the chosen colour, cancelled set on Cancel.
  std::function<int32_t(int32_t colour, bool& cancelled)> PickColor = [](int32_t colour,
                                                                         bool& cancelled) {
    cancelled = true;
    return colour;
  };
  // A property path of a script object ("Obj.Farbe(2)") read in a script context;
  // valid tells whether the context holds such an object.
  std::function<std::string(clScriptContext& context, const std::string& reference, bool& valid)>
      ReadObjProp = [](clScriptContext&, const std::string&, bool& valid) {
        valid = false;
        return std::string();
      };
  // Assigns a property of a script object of a script context ("Obj.Farbe", the
  // name as the script wrote it); true when the context holds such an object and
  // the object took the value.
  std::function<bool(clScriptContext& context, const std::string& objectPath,
                     const std::string& value)>
      WriteObjProp = [](clScriptContext&, const std::string&, const std::string&) { return false; };
};

// A function's result given where it stands: a view of the text that stays as
// it is until script code runs again or `own` changes, `own` itself or another
// text. Most results are read at once (their digits taken, their text placed)
// and need no text of their own.
// Makes `own` hold the result: as it is when the result views it whole, else
// the result copied into it.
inline void KeepResult(std::string_view result, std::string& own) {
  // Made anew, not assigned: the result mostly goes to an empty text, and an
  // assignment's general form would be one more to keep out of the callers'
  // own inline moves.
  if (result.data() != own.data() || result.size() != own.size()) own = std::string(result);
}
// The result as a text of its own: `own` taken when the result views it
// whole, else a text made of it.
inline std::string ResultText(std::string_view result, std::string& own) {
  if (result.data() == own.data() && result.size() == own.size()) return std::move(own);
  return std::string(result);
}

inline SysVarService& SysVars() { return CurrentState<SysVarService>(); }

}  // namespace qz
