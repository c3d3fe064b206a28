// Windows shell links (".lnk" files) read as data: scripts and shortcuts copied
// from Windows machines still point somewhere, and following them must never
// trust the file's sizes or offsets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qz {

// What a shell link points at. Texts are Windows-1252 bytes; `target` is the
// path as the link stores it (a Windows path), for the caller to map.
struct ShellLink {
  std::string target;
  std::string arguments;
  std::string workingFolder;
  std::string description;
  std::string iconLocation;
  int iconIndex = 0;
};

// True when the bytes start like a shell link (header size 0x4C and the link
// class id); says nothing about whether the rest can be read.
bool LooksLikeShellLink(std::string_view bytes);

// The link in `bytes`, or nothing when they are no readable shell link (cut
// short, sizes or offsets past the end, over 1 MiB, no target).
std::optional<ShellLink> ReadShellLink(std::string_view bytes);

}  // namespace qz
