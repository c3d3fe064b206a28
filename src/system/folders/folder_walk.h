#pragma once
// What the recursive walks through a folder tree share (the file search, the
// folder scan, the folder deletion): a walk never follows a symbolic link to a
// folder (the link is an entry of its own folder, not a way into its target) and
// enters each folder once, so a walk through a tree that a link or a mount leads
// back into ends. The folders it hands out carry their native path, so the walk
// lists them without mapping paths it found itself. Between folders it lets the
// program's events run, at most every few milliseconds, so windows stay
// responsive and a stop can reach the walk.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qz {

// A folder of a walk.
struct WalkFolder {
  std::string path;  // as scripts see it, with a trailing separator
  // With a trailing "/" ("" the current folder); none when the script path
  // cannot be mapped, so the folder lists nothing.
  std::optional<std::string> nativePath;
};

class FolderWalk {
 public:
  FolderWalk();

  // The folder where the walk starts (a script path; "" the current folder),
  // entered; its path ends with the separator it uses last.
  WalkFolder Start(std::string_view scriptFolder);
  // The subfolders of a folder of the walk to descend into, in listing order,
  // their paths continuing with the folder's separator: not the links, not the
  // folders entered before (these count as entered from now on).
  std::vector<WalkFolder> Subfolders(const WalkFolder& folder);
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
