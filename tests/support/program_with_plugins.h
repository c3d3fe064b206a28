#pragma once
// A copy of the program in a private folder of its own, with plug-in libraries
// in its "plugins" folder, as an installed program finds them: only folders and
// files nobody but the owner may change are taken.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/planted_code.h"
#include "support/temp_tree.h"

namespace qz::test {

// plugins: the library to copy and the name it gets in "plugins". The program
// is "quazor" in the tree's root.
inline std::unique_ptr<TempTree> ProgramWithPlugins(
    const std::vector<std::pair<std::string, std::string>>& plugins) {
  namespace fs = std::filesystem;
  auto app = std::make_unique<TempTree>();
  fs::permissions(app->Path(), fs::perms::owner_all);
  fs::copy_file(QUAZOR_BINARY, app->Path() + "/quazor");
  const std::string folder = app->MakeDir("plugins");
  fs::permissions(folder, fs::perms::owner_all);
  for (const auto& [library, name] : plugins) PlantCodeFile(library, folder + "/" + name);
  return app;
}

}  // namespace qz::test
