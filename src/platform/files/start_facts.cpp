#include "platform/files/start_facts.h"

#include <dirent.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

namespace qz {
namespace {

struct Keeping {
  bool kept = false;
  uint64_t period = 1;
  // By folder with a trailing "/" (a few at most); a folder that cannot be read
  // keeps nothing.
  std::deque<std::pair<std::string, std::optional<std::vector<FolderEntry>>>> folders;
};

Keeping& State() {
  static Keeping keeping;
  return keeping;
}

std::string FolderKey(const std::string& nativeFolder) {
  return nativeFolder.back() == '/' ? nativeFolder : nativeFolder + '/';
}

std::optional<std::vector<FolderEntry>> ReadEntries(const std::string& folderKey) {
  struct Closer {
    void operator()(DIR* folder) const { closedir(folder); }
  };
  std::unique_ptr<DIR, Closer> folder(opendir(folderKey.c_str()));
  if (!folder) return std::nullopt;
  std::vector<FolderEntry> entries;
  while (const dirent* raw = readdir(folder.get())) entries.push_back({raw->d_name, raw->d_type});
  return entries;
}

}  // namespace

void KeepStartFacts() {
  Keeping& state = State();
  state.kept = true;
  ++state.period;
  state.folders.clear();
}

void ForgetStartFacts() {
  Keeping& state = State();
  if (!state.kept) return;
  state.kept = false;
  ++state.period;
  state.folders.clear();
}

bool StartFactsKept() { return State().kept; }

uint64_t StartFactsPeriod() { return State().period; }

bool KeptFolderEntries(const std::string& nativeFolder, const std::vector<FolderEntry>*& entries) {
  Keeping& state = State();
  if (!state.kept || !nativeFolder.starts_with('/')) return false;
  const std::string key = FolderKey(nativeFolder);
  auto found = std::find_if(state.folders.begin(), state.folders.end(),
                            [&key](const auto& folder) { return folder.first == key; });
  if (found == state.folders.end()) {
    state.folders.emplace_back(key, ReadEntries(key));
    found = state.folders.end() - 1;
  }
  entries = found->second ? &*found->second : nullptr;
  return true;
}

}  // namespace qz
