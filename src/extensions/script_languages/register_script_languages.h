#pragma once

namespace qz {

// Foreign script code of the function-call command runs in the script host.
void RegisterScriptLanguages();

}  // namespace qz
