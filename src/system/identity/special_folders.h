#pragma once
// The shell's special folders by their number, mapped onto the folders a Linux
// desktop keeps: the user folders of user-dirs.dirs (desktop, documents, music,
// videos, pictures, templates) and the XDG base folders. Paths are script text
// (Windows-1252) without a trailing separator; a number with no folder gives "".
#include <map>
#include <string>
#include <string_view>

namespace qz {

// The entries of a user-dirs.dirs text: XDG_<NAME>_DIR="value" lines give
// <NAME> -> value with "$HOME" at its start replaced by home; comments, lines
// that do not read that way and values that are neither "$HOME..." nor absolute
// are passed over. Native (UTF-8) paths.
std::map<std::string, std::string> ParseUserDirs(std::string_view text, const std::string& home);

// The native folder of a number, "" for an unknown one. Reads the environment
// and $XDG_CONFIG_HOME/user-dirs.dirs afresh on each call.
std::string SpecialFolderPath(int csidl);

// The same as script text: what System().GetSpecialFolder answers.
std::string GetSpecialFolder(int csidl);

}  // namespace qz
