#pragma once
// The file primitives the registry store and the INI engine share: an owned file
// descriptor, reading a whole file with an upper bound on its size, writing every
// byte, and replacing a file's content in one step.
//
// ReplaceFile writes a temporary file beside the target and swaps it in, so a
// reader (another program included) sees the old or the new content, never a
// mix, and a program that dies halfway leaves the old file. It does not wait for
// the disk (no fsync): like the Windows profile functions and registry it trades
// durability across a power failure for speed, since scripts write thousands of
// values in a row. The swap exchanges the two names and then removes the old
// file; replacing a file with a rename would make ext4 flush the new data at
// once, which costs more than the write itself.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace qz {

// Owns a file descriptor; -1 when there is none.
class FileHandle {
 public:
  explicit FileHandle(int fd = -1) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Reset(); }
  void Reset(int fd = -1);
  // Gives the descriptor up without closing it (the caller closed it).
  void Release() { fd_ = -1; }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

enum class ReadStatus {
  kOk,
  kMissing,   // no such file (or a folder of the path is missing)
  kTooLarge,  // more than the bound
  kFailed,    // any other failure (a folder, no permission, an I/O error)
};

// Reads the whole content of a regular file of at most maxBytes bytes into bytes (whose
// memory is reused, so a caller that reads again and again keeps one buffer);
// files of the /proc file system, whose size says nothing, are read to their end
// as well. A pipe or a device fails at once (kFailed). Bytes is empty unless the
// result is kOk.
ReadStatus ReadFileBounded(const std::string& nativePath, size_t maxBytes, std::string& bytes);

// True for an existing file the user may not write: its read-only attribute is
// set (no owner write bit; like the attribute on Windows it binds every user,
// root too) or the system refuses the user write access. False for a missing
// file, which a write makes.
bool WriteRefused(const std::string& nativePath);
// The same for a file whose status the caller has just read.
bool WriteRefused(const std::string& nativePath, const struct stat& info);
// Its read-only attribute alone (the owner write bit), which binds root too.
bool HasReadOnlyAttribute(const struct stat& info);

// Writes every byte to the descriptor (retrying short writes); false on failure.
bool WriteAll(int fd, std::string_view bytes);

// The folder of a native path ("." for a bare name, "/" for a name at the root).
std::string FolderOf(const std::string& nativePath);
// A path without its file name's extension (from the last "." of the name on;
// the whole path for a name without one): what the temporary names of a file's
// new version keep.
std::string_view WithoutExtension(std::string_view nativePath);

// A new file in the folder that has no name yet (O_TMPFILE), so a process killed
// while it writes leaves nothing behind; -1 with errno set when the file system
// cannot make one (errno EOPNOTSUPP, EISDIR or EINVAL) or the folder refuses it.
int OpenNamelessFile(const std::string& folder);
bool NamelessUnsupported(int error);
// Gives a nameless file its name; false (errno set, EEXIST for a taken name)
// when it cannot.
bool NameFile(int fd, const std::string& path);

// Whether the caller holds the lock that every writer of the file takes. A writer
// under the lock uses one fixed temporary name, ".<name>.QZTEMP", and removes a
// file of that name that a writer killed halfway left; without the lock the
// temporary name is random (".<name>.XXXXXX"), as two writers may be at work.
enum class WriterLock { kNone, kHeld };

// Replaces the file's content (see above). The new file keeps the old one's mode;
// a file that did not exist gets newFileMode (minus the umask). False, and the old
// file untouched, when the folder does not exist, the path names something other
// than a file (a folder), or anything fails. The new content is written into a
// nameless file where the file system can make one, and named only when it is
// complete.
bool ReplaceFile(const std::string& nativePath, std::string_view bytes, mode_t newFileMode,
                 WriterLock lock = WriterLock::kNone);

}  // namespace qz
