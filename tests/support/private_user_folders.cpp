#include "support/private_user_folders.h"

#include <cstdlib>
#include <filesystem>

#include "support/temp_tree.h"

namespace qz::test {

void UsePrivateUserFolders() {
  // Made in the real temp folder, and removed at the process's exit after
  // whatever was made later (Qt's objects that write their settings on the
  // way out included).
  static const TempTree folders;
  const struct {
    const char* variable;
    const char* folder;
  } places[] = {
      {"HOME", "home"},
      {"XDG_CONFIG_HOME", "home/.config"},
      {"XDG_CACHE_HOME", "home/.cache"},
      {"XDG_DATA_HOME", "home/.local/share"},
      {"XDG_STATE_HOME", "home/.local/state"},
      {"XDG_RUNTIME_DIR", "runtime"},
      {"TMPDIR", "tmp"},
  };
  for (const auto& place : places) setenv(place.variable, folders.MakeDir(place.folder).c_str(), 1);
  namespace fs = std::filesystem;
  // The temp folder is open to everyone as the system's is (tests run as root
  // let another user make files there); others may pass through to it. Qt and
  // the session bus refuse a runtime folder that others may enter.
  fs::permissions(folders.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(folders.Path("tmp"), fs::perms::all | fs::perms::sticky_bit);
  fs::permissions(folders.Path("runtime"), fs::perms::owner_all);
}

}  // namespace qz::test
