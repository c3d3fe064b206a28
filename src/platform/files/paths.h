#pragma once
// Scripts name files the Windows way ("C:\Daten\Brief.txt", "..\bilder\x.bmp") or
// the native way ("/home/anna/brief.txt"). Every path a script gives goes through
// MapPath before it reaches the OS. Script paths are Windows-1252; native paths
// are the bytes the OS takes (UTF-8). Beside the mapper: the program's own and
// special folders, temporary files, the current folder and the administrator test.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/start_facts.h"

namespace qz {

// Drive letters and their native roots. "C:" maps to "/" unless configured otherwise.
class DriveTable {
 public:
  DriveTable();  // C: -> "/"
  // Maps a drive letter (either case) to an absolute native folder; an empty root
  // removes the mapping. False (and no change) for a letter outside A-Z or a root
  // that does not begin with "/".
  bool Set(char drive, std::string nativeRoot);
  // The drive's root with a trailing "/"; nothing when the drive is not mapped.
  std::optional<std::string> Root(char drive) const;
  // Runs `fill` before the table is next read, not now: the mounts and settings
  // it reads cost every run's start, and most scripts name no drive.
  void FillOnFirstUse(std::function<void()> fill) { pendingFill_ = std::move(fill); }

 private:
  void FillIfPending() const;

  std::string roots_[26];
  mutable std::function<void()> pendingFill_;
};
DriveTable& Drives();

// Maps a script path to a native path: "\" and "/" both separate and repeated
// separators count as one; "X:" maps through the drive table ("C:foo" counts as
// "C:\foo"); a leading separator starts at "/". Each component is matched exactly
// first (SpelledEntry), then without regard to case against the entries of its
// folder, so the result has the file system's own spelling wherever a component
// exists; from the first component that matches nothing (a new file, a missing
// folder) the rest is kept as given (NewNativeName). "." and ".." pass through
// for the OS to resolve. A relative path stays relative (the OS resolves it
// against the current folder); a trailing separator is kept. Empty when the path
// cannot be mapped: empty text, a NUL byte, a drive letter without a mapping, a
// UNC name ("\\server\share"), a script or native path of PATH_MAX bytes or more.
std::optional<std::string> MapPath(std::string_view scriptPath);
// The native path as given, without the look at the disk: what MapPath gives
// when the path's entry exists exactly as spelled, which a caller that looks at
// the entry anyway can find out itself (and call MapPath only when it does not).
// Empty where MapPath is.
std::optional<std::string> NativeAsGiven(std::string_view scriptPath);

// Native path -> script text, one name at a time. A name that is valid UTF-8 of
// characters Windows-1252 holds is converted. Any other name (one written by a
// program that used an 8-bit code page, or one with characters outside
// Windows-1252: "日本.txt", "Łódź.txt", a decomposed "März.txt") is taken byte for
// byte as Windows-1252, never with a "?" for a character: "日本.txt" reads
// "æ—¥æœ¬.txt". So every listed name addresses its own entry again (SpelledEntry),
// and a new name spelled so gets those bytes back (NewNativeName).
std::string ToScriptPath(std::string_view nativePath);

// The entry of an open folder that a script spells exactly: the spelling in UTF-8,
// else an entry whose own bytes are the spelling and that ToScriptPath lists byte
// for byte. Nothing when neither exists; then a caller may look without regard to
// case.
std::optional<std::string> SpelledEntry(int folderFd, std::string_view scriptName);
// The same among a folder's entries as it listed them.
std::optional<std::string> SpelledEntry(const std::vector<FolderEntry>& entries,
                                        std::string_view scriptName);

// The native name of a new entry a script spells: the spelling's own bytes when
// they are UTF-8 that ToScriptPath takes byte for byte (a listed name outside
// Windows-1252 comes back as it was), else the spelling in UTF-8.
std::string NewNativeName(std::string_view scriptName);

// The program's own file (through /proc/self/exe, read at the first call) and
// its folder, with a trailing "/".
std::string ProgramFile();
std::string ProgramFolder();
// The program file's name without folder and extension, as Windows-1252 text.
std::string ProgramName();

// The "Windows folder": $QUAZOR_HOME, else $XDG_CONFIG_HOME/quazor, else
// $HOME/.config/quazor (relative settings are ignored); read anew on each call and
// created (mode 0700) when missing; trailing "/". Empty when no home is known.
std::string WindowsFolder();
// The "system folder": the program folder.
std::string SystemFolder();

// A private temporary folder of this process (mode 0700) under $TMPDIR or /tmp,
// created once; trailing "/". The process end removes it with everything in it.
// Empty when it cannot be created.
std::string PrivateTempFolder();

// Removes the private temporary folders that runs of this user left when they
// were killed: folders of our naming ("quazor-XXXXXX") under $TMPDIR or /tmp,
// owned by the user, whose recorded process no longer runs. A folder without a
// record, or whose process runs, stays.
void RemoveStaleTempFolders();

// A new, empty, exclusively created file "TMP<unique>.tmp" in the private temp
// folder. With an extension (Windows-1252) that file is deleted and the name is
// taken with the extension in place of ".tmp"; when that name exists, a number
// 1..999 goes before the extension, the first that is free. Unlike a bare name,
// the file with the extension is created too (empty, mode 0600), so no other
// process can take the name before the caller writes it. Native path; empty when
// nothing could be created or the extension holds a separator.
std::string GetTempFile(std::string_view extension = {});

// Creates stem + "." + extension exclusively (mode 0600), or else stem + N + "." +
// extension for the first N from 1 to 999 whose name is free. All native. The path
// created; empty when every name is taken or creation fails otherwise.
std::string CreateFirstFreeFile(std::string_view stem, std::string_view extension);

// The current folder, native, with a trailing "/"; and setting it (false on failure).
std::string CurrentFolder();
bool SetCurrentFolder(std::string_view nativePath);
// A count that SetCurrentFolder moves on whenever it changes the folder: what
// was found relative to the current folder is known still to hold while the
// count stays.
uint64_t CurrentFolderStamp();

// True when the effective user is the administrator (uid 0).
bool IsUserAdmin();

}  // namespace qz
