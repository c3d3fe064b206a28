#include "system/folders/temp_folder.h"

#include <cstdlib>

#include "core/substitution/reference_resolution.h"
#include "model/text/splitters.h"
#include "platform/files/paths.h"

namespace qz {

std::string GetTempFolder() {
  std::string folder = EnvironmentValue("temp");
  if (folder.empty()) {
    const char* tmpdir = std::getenv("TMPDIR");
    folder = tmpdir && tmpdir[0] == '/' ? ToScriptPath(tmpdir) : "/tmp";
  }
  return AddBackslash(folder);
}

}  // namespace qz
