#pragma once
// Where a shortcut goes. A relative or empty folder lies inside the program
// list (the menu's folder, $XDG_DATA_HOME/applications); "X:", "\" or "/" at
// its start name a folder as it is. The link's name gives the stem of the
// launcher "<stem>.desktop" and of the folder link "<stem>".
#include <optional>
#include <string>

namespace qz {

// The folder as script text with a trailing "\"; "" when the program list is
// unknown.
std::string ShortcutFolder(std::string folder);

// Script text: the folder (as ShortcutFolder gives it), the name of the Windows
// link file ("Test" -> "Test.lnk", "Test.LNK" as it is) and its stem.
struct ShortcutPlace {
  std::string folder;
  std::string linkFile;
  std::string stem;
};

// Nothing for a name that would leave the folder ("\" or "/" in it, "." or
// "..") or is empty, or when the folder is unknown.
std::optional<ShortcutPlace> PlaceOfShortcut(const std::string& linkName, std::string folder);

// The same place as native paths.
struct NativePlace {
  std::string folder;      // with a trailing "/"
  std::string launcher;    // "<stem>.desktop"
  std::string linkFile;    // the Windows link file
  std::string folderLink;  // "<stem>", the link a folder target gets
};
std::optional<NativePlace> NativePlaceOf(const ShortcutPlace& place);

// True for a native folder inside the program list (or the list itself).
bool InsideProgramList(const std::string& nativeFolder);

}  // namespace qz
