#pragma once
// How the program entry reads the command line (platform/process/raw_command_line.h).
// Options are a slash and one letter with a value up to the next blank or slash;
// the scan stops at the first letter that is not an option of the entry, which
// stays in the line with everything after it.
//
// A native path also holds slashes ("/var/tmp/test.qz4" is no "/V" option). A
// word (up to the next blank outside double quotes) is a path, and its slashes
// no options, when a further "/" follows the letter behind its slash, or when it
// names an existing file or folder, as written or with ".QZ4" appended. Options
// glued together ("/Ga/Gb") therefore read as a path.
#include <cstdint>
#include <string>

#include "platform/process/raw_command_line.h"

namespace qz {

// What the option scan takes out of the command line.
struct StartOptions {
  std::string rest;          // the line without the options taken out
  std::string startLabel;    // "/G": the label the run starts at (the last one wins)
  int32_t startPos = 1;      // "/O": the byte position of the script's text part
  bool menuIdBase = false;   // "/M"
  bool showVersion = false;  // "/V": the scan stopped there; nothing else applies
};

// Takes the entry's options out of a command line. An "/O" value beyond 32 bits
// leaves the start position at 1; one without a number reads as 0 (the start of
// the file).
StartOptions ScanStartOptions(std::string line);

// The script named at the start of a command line and the script's own command line.
struct ScriptCall {
  std::string name;     // without its enclosing double quotes
  std::string cmdLine;  // what follows the name, trimmed, without enclosing quotes
};

// Splits at the first blank outside double quotes. An unclosed quote protects
// the rest of the line, which then all counts as the name.
ScriptCall SplitScriptCall(const std::string& line);

// True for a ".QZ3" name, which this run time cannot run.
bool IsQz3Script(const std::string& name);
// The name with ".QZ4" appended unless it ends in ".QZ4" or ".EXE" or is empty.
std::string WithScriptExtension(std::string name);

}  // namespace qz
