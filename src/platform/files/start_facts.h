#pragma once
// Facts of the file system that the program's start asks for more than once (the
// instance folder, the settings, the entries of the program's folder) are read
// once while the start keeps them. The start keeps them from the beginning of the
// program entry until the run begins or script code runs for the first time
// (an extension's code may change any of them); afterwards every question asks
// the system again, as a script expects.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qz {

// Begins keeping: the facts read from now on are read once.
void KeepStartFacts();
// Ends keeping; what was kept is not used again.
void ForgetStartFacts();
bool StartFactsKept();
// Changes with every begin and end, so a fact kept earlier is known to be old.
uint64_t StartFactsPeriod();

// One fact: asked once while the start keeps facts, asked every time otherwise.
template <typename T>
class StartFact {
 public:
  template <typename Ask>
  T Get(Ask ask) {
    if (!StartFactsKept()) return ask();
    const std::lock_guard lock(guard_);
    if (!value_ || period_ != StartFactsPeriod()) {
      value_ = ask();
      period_ = StartFactsPeriod();
    }
    return *value_;
  }

 private:
  std::mutex guard_;
  std::optional<T> value_;
  uint64_t period_ = 0;
};

// An entry of a folder as the folder records it.
struct FolderEntry {
  std::string name;
  unsigned char type = 0;  // the dirent type (DT_*)
};

// While the start keeps facts: true, and `entries` points at the entries of the
// native folder, given by its full path, in the order the system lists them, "."
// and ".." included, or is null when the folder cannot be read; the folder is
// read once. Otherwise, and for a relative path (the current folder may change),
// false: the caller reads the folder itself.
bool KeptFolderEntries(const std::string& nativeFolder, const std::vector<FolderEntry>*& entries);

}  // namespace qz
