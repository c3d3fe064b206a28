#pragma once
// What the recursive walks through a folder tree share (the file search, the
// folder scan, the folder deletion): a walk never follows a symbolic link to a
// folder (the link is an entry of its own folder, not a way into its target) and
// enters each folder once, so a walk through a tree that a link or a mount leads
// back into ends. Between folders it lets the program's events run, at most every
// few milliseconds, so windows stay responsive and a stop can reach the walk.
#include <sys/types.h>

#include <chrono>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qz {

class FolderWalk {
 public:
  FolderWalk();

  // True the first time the walk comes to this folder (native path), false when
  // it entered it before by another way. A folder that cannot be looked at counts
  // as new: listing it finds nothing.
  bool Enter(const std::string& nativeFolder);
  // Enter for the script path where the walk starts.
  void Start(std::string_view scriptFolder);
  // The subfolders of ListSubfolders(folders) to descend into, in listing order,
  // as full script paths that end with the separator of the folder they were
  // listed in: not the links, not the folders entered before (these count as
  // entered from now on).
  std::vector<std::string> Subfolders(std::string_view folders);
  // Lets the program's events run when they last ran a while ago.
  void LetEventsRun();

 private:
  std::set<std::pair<dev_t, ino_t>> entered_;
  std::chrono::steady_clock::time_point eventsRan_;
};

}  // namespace qz
