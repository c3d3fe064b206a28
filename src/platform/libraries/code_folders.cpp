#include "platform/libraries/code_folders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/files/paths.h"
#include "platform/files/xdg_folders.h"
#include "platform/libraries/owner_only.h"

namespace qz {
namespace {

constexpr char kMachineFolder[] = "/usr/local/lib/quazor/";

std::string WithTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The folder's real path with a trailing "/", so that two names of one folder
// compare equal; "" when it cannot be resolved.
std::string RealFolder(const std::string& folder) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free);
  return real ? WithTrailingSlash(real.get()) : std::string();
}

// Why code may not be taken from an existing folder ("" when it may).
std::string FolderRefusal(const struct stat& info) {
  if (!S_ISDIR(info.st_mode)) return "it is no folder";
  return OwnerOnlyRefusal(info);
}

void ReportOnStderr(const std::string& folder, const std::string& reason) {
  std::fprintf(stderr, "quazor: plug-in folder %s passed over: %s\n", folder.c_str(),
               reason.c_str());
}

std::vector<std::string> LocalCandidates() {
  std::vector<std::string> candidates = {kMachineFolder};
  const std::string dataHome = XdgBaseFolder("XDG_DATA_HOME", ".local/share");
  if (!dataHome.empty()) candidates.push_back(dataHome + "/quazor/");
  return candidates;
}

}  // namespace

std::vector<std::string> UsableLocalFolders(const std::string& programFolder,
                                            const std::vector<std::string>& candidates,
                                            void (*report)(const std::string& folder,
                                                           const std::string& reason)) {
  // The program's folder is resolved only when a candidate exists to compare.
  std::vector<std::string> seen;
  std::vector<std::string> usable;
  for (const std::string& folder : candidates) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) continue;
    if (seen.empty()) seen.push_back(RealFolder(programFolder));
    const std::string refusal = FolderRefusal(info);
    if (!refusal.empty()) {
      report(folder, refusal);
      continue;
    }
    const std::string real = RealFolder(folder);
    if (real.empty() || std::find(seen.begin(), seen.end(), real) != seen.end()) continue;
    seen.push_back(real);
    usable.push_back(WithTrailingSlash(folder));
  }
  return usable;
}

std::vector<std::string> LocalCodeFolders() {
  // Read once: each refused folder is reported once, whichever road asks first.
  static const std::vector<std::string> local =
      UsableLocalFolders(ProgramFolder(), LocalCandidates(), ReportOnStderr);
  return local;
}

}  // namespace qz
