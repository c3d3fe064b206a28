#pragma once
// The one rule of the recursive walks through a folder tree that scripts start
// (the copy with R, the shell's copy of a folder, the file search, the folder
// scan behind DATEI.ANZAHL): a
// symbolic link to a folder is entered as the folder it names, unless it leads
// back into the walk: to a folder the walk came through to get here, the start
// folder's own parents up to "/" included (the folder itself, one above it, a
// loop of links, a link to "/"). So the walk copies and counts what `cp -rL`
// would and always ends. Folders whose names begin with "." are hidden: the
// walk enters them only when told to. The folders it hands out carry their
// native path, so the walk lists them without mapping paths it found itself.
// Between folders it lets the program's events run, at most every few
// milliseconds, so windows stay responsive and a stop can reach the walk.
//
// The folder deletion never follows a link: it asks Enter whether a folder is
// new to it, which a bind mount back into the tree can make it not.
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qz {

// The folders a walk came through to a folder, innermost first.
struct WalkWay {
  dev_t device = 0;
  ino_t inode = 0;
  std::shared_ptr<const WalkWay> outer;
};

// A folder of a walk.
struct WalkFolder {
  std::string path;  // as scripts see it, with a trailing separator
  // With a trailing "/" ("" the current folder); none when the script path
  // cannot be mapped, so the folder lists nothing.
  std::optional<std::string> nativePath;
  std::shared_ptr<const WalkWay> way;  // this folder and the ones it lies in
};

class FolderWalk {
 public:
  FolderWalk();

  // The folder where the walk starts (a script path; "" the current folder),
  // entered; its path ends with the separator it uses last.
  WalkFolder Start(std::string_view scriptFolder);
  // The subfolders of a folder of the walk to descend into, in listing order,
  // their paths continuing with the folder's separator: folders and links to
  // folders, not those that lead back into the walk, and those whose names begin
  // with "." only with `hiddenNames`.
  std::vector<WalkFolder> Subfolders(const WalkFolder& folder, bool hiddenNames) const;
  // True the first time the walk comes to this folder (native path), false when
  // it entered it before by another way. A folder that cannot be looked at counts
  // as new: listing it finds nothing.
  bool Enter(const std::string& nativeFolder);
  // Lets the program's events run when they last ran a while ago.
  void LetEventsRun();

 private:
  std::set<std::pair<dev_t, ino_t>> entered_;
  std::chrono::steady_clock::time_point eventsRan_;
};

}  // namespace qz
