#pragma once
// Scripts name files the Windows way ("C:\Daten\Brief.txt", "..\bilder\x.bmp") or
// the native way ("/home/anna/brief.txt"). Every path a script gives goes through
// MapPath before it reaches the OS. Script paths are Windows-1252; native paths
// are the bytes the OS takes (UTF-8).
#include <optional>
#include <string>
#include <string_view>

namespace qz {

// Drive letters and their native roots. "C:" maps to "/" unless configured otherwise.
class DriveTable {
 public:
  DriveTable();  // C: -> "/"
  void Set(char drive, std::string nativeRoot);
  std::optional<std::string> Root(char drive) const;

 private:
  std::string roots_[26];
};
DriveTable& Drives();

// Maps a script path to a native path: "\" and "/" both separate; "X:" maps through
// the drive table; each component is matched exactly first, then without regard to
// case against the entries of its folder, so the result has the file system's own
// spelling wherever a component exists. A relative path stays relative (the OS
// resolves it against the current folder). Empty when the path cannot be mapped:
// empty text, a NUL byte, a drive letter without a mapping, longer than PATH_MAX.
std::optional<std::string> MapPath(std::string_view scriptPath);

// Native path -> script text (UTF-8 -> Windows-1252).
std::string ToScriptPath(std::string_view nativePath);

// The program's own file (through /proc/self/exe) and its folder, with a trailing "/".
std::string ProgramFile();
std::string ProgramFolder();

// The "Windows folder": $QUAZOR_HOME, else $XDG_CONFIG_HOME/quazor, else
// ~/.config/quazor; created on first use; trailing "/".
std::string WindowsFolder();
// The "system folder": the program folder.
std::string SystemFolder();

// A private temporary folder of this process (mode 0700), created once; trailing "/".
std::string PrivateTempFolder();

// A new, empty, exclusively created file "TMP<unique>.tmp" in the private temp
// folder. With an extension the file is deleted and the name returned with that
// extension; when that name exists, a number 1..999 goes before the extension, the
// first that is free. Native path; empty when nothing could be created.
std::string GetTempFile(std::string_view extension = {});

// The current folder, native, with a trailing "/"; and setting it (false on failure).
std::string CurrentFolder();
bool SetCurrentFolder(std::string_view nativePath);

// True when the effective user is the administrator (uid 0).
bool IsUserAdmin();

}  // namespace qz
