#include "extensions/script_languages/register_script_languages.h"

#include "extensions/script_languages/script_host.h"
#include "services/extension_service.h"

namespace qz {

void RegisterScriptLanguages() { Extensions().RunWindowsScript = RunWindowsScript; }

}  // namespace qz
