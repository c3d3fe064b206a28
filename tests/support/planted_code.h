#pragma once
// Puts a file the program loads as code (a plug-in, a module, a library, an
// extension script) where a test wants it, with the modes the loading rule
// takes: the copy's group and others may not write it, whatever the umask or
// the checkout gave the original. A test that wants an open file makes it so
// afterwards.
#include <filesystem>
#include <string>

namespace qz::test {

inline void PlantCodeFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  fs::permissions(to, fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
}

}  // namespace qz::test
