#pragma once
// The script contexts every part of the run time works on: gCurrentScript, the
// context the interpreter runs (created on first use, switched for the duration of
// calls into other contexts), and gMacroScript, the context of macros and of
// external scripts loaded at run time. Both live in the Runtime's ScriptState;
// shared ownership lets a context switched in for a call (a script object's own
// context) stay alive while it is current.
#include <memory>

#include "model/script/script_context.h"
#include "platform/runtime.h"

namespace qz {

struct ScriptState {
  std::shared_ptr<clScriptContext> gCurrentScript;
  std::shared_ptr<clScriptContext> gMacroScript;
};

inline ScriptState& Scripts() { return Rt().Get<ScriptState>(); }

// The current context; a new empty one when there is none yet.
clScriptContext& CurrentScript();
// The macro context; a new empty one when there is none yet.
clScriptContext& MacroScript();

}  // namespace qz
