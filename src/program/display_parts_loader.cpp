#include "program/display_parts_loader.h"

#include "platform/app/display_gate.h"
#include "platform/libraries/program_module.h"
#include "program/display_parts.h"

namespace qz {

void LoadDisplayPartsFromModule() {
  SetDisplayPartsLoader([] {
    static ProgramModule module(ProgramModule::InOwnFile{kDisplayModuleSection}, kDisplayModuleEntry);
    using Entry = void();
    Entry* registerDisplay = module.Get<Entry>();
    if (!registerDisplay) return false;
    AddDisplayParts(registerDisplay);
    return true;
  });
}

}  // namespace qz
