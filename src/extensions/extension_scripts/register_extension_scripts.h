#pragma once

namespace qz {

// Fills the extension-script entries of the extension service and registers the
// category QZTENSION.
void RegisterExtensionScripts();

}  // namespace qz
