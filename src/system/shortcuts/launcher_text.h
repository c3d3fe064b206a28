#pragma once
// The text of a freedesktop launcher (a ".desktop" file, Desktop Entry 1.5,
// UTF-8) that a shortcut becomes. Every value is escaped, so no text of a
// script (a description with a line break, a path with "%" or quotes) can add a
// key or change what the launcher starts.
#include <string>
#include <string_view>
#include <vector>

namespace qz {

struct LauncherFields {
  std::string name;                  // UTF-8
  std::string comment;               // UTF-8, "" for no Comment key
  std::string workingFolder;         // native, "" for no Path key
  std::vector<std::string> command;  // program and arguments, UTF-8; first word required
  std::string icon;                  // a path or a theme icon name, "" for no Icon key
};

// The key marking launchers this run time wrote; only those are replaced or
// deleted, a file of the same name from elsewhere stays as it is.
inline constexpr std::string_view kOwnLauncherKey = "X-Quazor-Shortcut=true";

// A value with the string escapes of desktop entries: backslash, line feed,
// carriage return and tab become "\\", "\n", "\r", "\t"; other control
// characters, which no value may hold, are dropped.
std::string EscapedDesktopValue(std::string_view text);

// One word of an Exec line: kept bare when it holds no reserved character,
// else double-quoted with '"', '`', '$' and '\' escaped by a backslash; "%" is
// doubled either way, an empty word is "". The string escapes come on top.
std::string QuotedExecWord(std::string_view word);

// The whole launcher file.
std::string LauncherText(const LauncherFields& fields);

// True when the text is a launcher this run time wrote.
bool IsOwnLauncherText(std::string_view text);

}  // namespace qz
