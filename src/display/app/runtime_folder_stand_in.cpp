#include "display/app/runtime_folder_stand_in.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ipc/ipc_folder.h"

namespace qz {
namespace {

constexpr const char* kVariable = "XDG_RUNTIME_DIR";

}  // namespace

RuntimeFolderStandIn::RuntimeFolderStandIn() {
  const char* given = std::getenv(kVariable);
  if (given && *given) return;
  // Without the variable, the sockets' folder is one of the temp or cache
  // folder that only the user may enter: what Qt asks of a runtime folder.
  const std::optional<std::string> own = InstanceFolder();
  if (!own) return;
  wasSet_ = given != nullptr;
  standsIn_ = setenv(kVariable, own->c_str(), 1) == 0;
}

RuntimeFolderStandIn::~RuntimeFolderStandIn() {
  if (!standsIn_) return;
  if (wasSet_) {
    setenv(kVariable, "", 1);
  } else {
    unsetenv(kVariable);
  }
}

}  // namespace qz
