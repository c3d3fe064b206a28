#pragma once
// A new version of a file, written beside it and put in its place by one rename,
// so the file is at every moment either the old or the new one, and a failure on
// the way leaves the old one as it was (the new version is then removed).
//
// The new version is written into a file without a name where the file system
// can make one (O_TMPFILE), and takes its temporary name only when it is
// complete, just before the rename; a program killed while it writes leaves
// nothing. While a temporary file has its name it is marked (an extended
// attribute), and the next Create for the target takes away the marked ones that
// a killed program left: the caller holds the folder's turn (FileTurn), so
// none of them is in use.
//
// The temporary file takes the target's name with its extension (from the last
// "." of the file name on) replaced by ".TMP", or ".TMP" appended when the name
// has no "."; when that name is taken, ".T01" to ".T99" in turn. A name counts as
// taken when an exclusive create fails, so no file that exists is ever opened for
// writing; with every name taken the write fails. A symbolic link is followed:
// the file it names gets the new version and the link stays. The new version
// keeps the old file's mode, owner (as far as the user may give it) and stored
// attributes, but is a new file: other hard links keep the old content. A new
// file gets the usual mode (0666 minus the umask). Like the other writers of the
// run time it does not wait for the disk (no fsync).
//
// Where no file can be made beside the target (a folder the user may not write,
// while the file itself may be written), the new version is written in place
// instead: complete in a scratch file first, then copied over the target's
// content. Only then can a failure halfway (a full disk) leave the target cut.
#include <string>
#include <string_view>

#include "system/files/file_io.h"

namespace qz {

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  // A version that was not committed is removed.
  ~ReplacementFile();

  // Creates the temporary file for a native target path. 0, or the classic error
  // number of the failure (58 when every temporary name is taken).
  int Create(const std::string& nativeTarget);
  // Buffered; the first failure sticks and is returned by every later call.
  int Write(std::string_view bytes);
  // Writes what is buffered and closes the new version: 0, or the error number.
  int Close();
  // Renames the closed new version over the target (or copies it there in
  // place): 0, or the error number.
  int PutInPlace();
  // Close and PutInPlace; a failure of either removes the new version.
  int Commit();

  const std::string& TemporaryPath() const { return temporary_; }

 private:
  int Flush();
  void Discard();
  bool InPlace() const { return inPlaceTarget_.Valid(); }
  // No temporary file can be made beside the target: the new version goes to a
  // scratch file and is copied over the target's content by PutInPlace.
  int StartInPlace();
  int CopyInPlace();
  int CreateFailed(int error);
  // Gives the complete nameless version the first free temporary name.
  int NameNameless();

  std::string target_;
  std::string temporary_;
  FileHandle file_;  // the temporary file, or in place the scratch file
  FileHandle inPlaceTarget_;
  bool nameless_ = false;  // file_ has no name yet
  std::string buffer_;
  int error_ = 0;
};

// The temporary name of a native target for a number: 0 ".TMP", 1 to 99
// ".T01" to ".T99".
std::string TemporaryName(const std::string& nativeTarget, int number);

}  // namespace qz
