#pragma once
// Programs of one user that write a file take turns, so that a line edit (read,
// new version, rename) is never overtaken by another program's edit or append
// of the same file. A turn covers what a write must keep consistent: the file
// and the temporary names of its new version, which are its name with another
// extension; so it is the turn of the name without its extension (brief.c and
// brief.h share one), and writes to the other files of the folder go on beside
// it. It belongs to the file in the folder that really holds it, whatever name
// reached it (a symbolic link to the file or to a folder on its way), and is a
// byte of the folder's lock file in the user's private run-time folder, where no
// other user can take it: a lock another user holds on the folder itself delays
// nothing. Programs of different users writing one file do not take turns with
// each other.
//
// A turn is waited for kTurnWait at most: when another program (a stopped one,
// or one hung in the middle of a write) holds it that long, the write is given
// up. A stop signal ends the wait at once and the program with it.
#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <string>

#include "system/files/file_io.h"

namespace qz {

inline constexpr std::chrono::milliseconds kTurnWait{5000};

class FileTurn {
 public:
  FileTurn(const FileTurn&) = delete;
  FileTurn& operator=(const FileTurn&) = delete;
  // Waits for the file's turn. A folder that does not exist needs no turn (the
  // write fails by itself); without a private folder (said on stderr) no turns
  // are taken.
  explicit FileTurn(const std::string& nativePath);
  // Whether the write may go on. False (said on stderr) when the wait ran out or
  // the lock file cannot be used (a folder or a link in its place).
  bool Granted() const { return granted_; }
  // Whether the wait ran out: another program holds the file's turn.
  bool HeldElsewhere() const { return heldElsewhere_; }
  // The file's status as read in the turn (a symbolic link followed); none for
  // a file that does not exist. A write needs no other look at the file.
  const std::optional<struct stat>& Status() const { return status_; }
  // Whether the folder has an entry of exactly the name (a link that leads
  // nowhere counts), as looked at in the turn.
  bool NameFound() const { return nameFound_; }
  ~FileTurn();

 private:
  // Waits for the turn of a file of the folder; false (said on stderr) when it
  // is not had.
  bool Take(const struct stat& folder, const std::string& nativePath);
  void Release();

  // The folder's turn file while the file's byte of it is locked, kept open for
  // the next write.
  FileHandle* locked_ = nullptr;
  off_t byte_ = 0;
  bool granted_ = false;
  bool heldElsewhere_ = false;
  bool nameFound_ = false;
  std::optional<struct stat> status_;
};

}  // namespace qz
