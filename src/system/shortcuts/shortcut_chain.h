#pragma once
// Following a shortcut whose target is itself a shortcut: a Windows shell link
// (recognised by its content), a desktop entry, or a ".lnk" name that is
// missing while a launcher of its stem lies beside it (a script written for
// Windows naming a shortcut that this run time made as a launcher). Each member
// reached replaces target, arguments, description, working folder and icon, as
// a copy of that shortcut would.
#include <string>
#include <vector>

namespace qz {

struct ShortcutFields {
  std::string target;                  // native path, or a command name from a desktop entry
  std::vector<std::string> arguments;  // UTF-8
  std::string description;             // UTF-8
  std::string workingFolder;           // native
  std::string iconFile;                // native path of an icon, program or image file
  int iconIndex = 0;
  std::string iconName;  // a theme icon named by a desktop entry (when no icon file)
};

// At most this many members are followed; a chain that comes back to a member
// already reached ends there, with the fields of the last member reached.
inline constexpr int kMostChainMembers = 16;

// Shell links are read up to this size; a larger file is no shortcut.
inline constexpr long long kMostShellLinkBytes = 1 << 20;

// The fields after following the chain that starts at fields.target.
ShortcutFields FollowShortcutChain(ShortcutFields fields);

}  // namespace qz
