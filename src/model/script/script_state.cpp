#include "model/script/script_state.h"

namespace qz {
namespace {

clScriptContext& CreatedOnFirstUse(std::shared_ptr<clScriptContext>& context) {
  if (!context) context = std::make_shared<clScriptContext>();
  return *context;
}

}  // namespace

clScriptContext& CreateCurrentScript() { return CreatedOnFirstUse(Scripts().gCurrentScript); }

clScriptContext& MacroScript() { return CreatedOnFirstUse(Scripts().gMacroScript); }

std::shared_ptr<clScriptContext> SharedMacroScript() {
  MacroScript();
  return Scripts().gMacroScript;
}

}  // namespace qz
