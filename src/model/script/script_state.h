#pragma once
// The script contexts every part of the run time works on: gCurrentScript, the
// context the interpreter runs (created on first use, switched for the duration of
// calls into other contexts), and gMacroScript, the context of macros and of
// external scripts loaded at run time. Both live in the Runtime's ScriptState;
// shared ownership lets a context switched in for a call (a script object's own
// context) stay alive while it is current.
#include <memory>
#include <utility>

#include "model/script/script_context.h"
#include "platform/runtime.h"

namespace qz {

struct ScriptState {
  std::shared_ptr<clScriptContext> gCurrentScript;
  std::shared_ptr<clScriptContext> gMacroScript;
};

inline ScriptState& Scripts() { return CurrentState<ScriptState>(); }

// The current context; a new empty one when there is none yet.
clScriptContext& CreateCurrentScript();
// The same from script state looked up already (a loop looks it up once).
inline clScriptContext& CurrentScriptOf(ScriptState& scripts) {
  const std::shared_ptr<clScriptContext>& current = scripts.gCurrentScript;
  return current ? *current : CreateCurrentScript();
}
inline clScriptContext& CurrentScript() { return CurrentScriptOf(Scripts()); }
// The macro context; a new empty one when there is none yet.
clScriptContext& MacroScript();
// The current and the macro context as their shared owners; a new empty one
// when there is none yet.
inline std::shared_ptr<clScriptContext> SharedCurrentScript() {
  ScriptState& scripts = Scripts();
  CurrentScriptOf(scripts);  // makes one when there is none yet
  return scripts.gCurrentScript;
}
std::shared_ptr<clScriptContext> SharedMacroScript();

// Makes a context current for its lifetime and puts the previous one back, also
// when what runs meanwhile fails. A context that lies up the chain of the current
// one is switched in as an alias of the current one, which keeps the chain alive.
class CurrentScriptSwitch {
 public:
  explicit CurrentScriptSwitch(std::shared_ptr<clScriptContext> context)
      : previous_(std::exchange(Scripts().gCurrentScript, std::move(context))) {}
  ~CurrentScriptSwitch() { Scripts().gCurrentScript = std::move(previous_); }
  CurrentScriptSwitch(const CurrentScriptSwitch&) = delete;
  CurrentScriptSwitch& operator=(const CurrentScriptSwitch&) = delete;

 private:
  std::shared_ptr<clScriptContext> previous_;
};

}  // namespace qz
