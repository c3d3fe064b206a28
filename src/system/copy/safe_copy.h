#pragma once
// The one file copy of the run time, in place of the classic CopyFile: the data
// goes to a new temporary file in the target's folder, which takes the source's
// mode and times and is then renamed over the target. The target name therefore
// holds either the old file or the whole copy, never a part of it: a failed, full
// or interrupted copy removes its temporary file and leaves source and target as
// they were.
//
// Only a regular file is copied: a folder, a pipe (which would wait for a writer),
// a socket or a device (whose data may never end) is refused. A target that is
// the source itself (the same file reached by another name: a link, a case alias
// where the file system folds case, a relative path) is refused, so the source is never
// truncated; so is a read-only target, as the classic copy refused it. A target
// that is a symbolic link to a file is written where the link points.
#include <functional>
#include <string>

namespace qz {

struct CopyOptions {
  // Asked between blocks of a long copy; false ends the copy as a failure.
  std::function<bool()> keepGoing;
  // Flushes the copy to the disk before it takes the target name, for a caller
  // that deletes the source afterwards (a move).
  bool durable = false;
};

// Copies one native file over another. 0 when done, else the classic error
// number (53 no source; 70 a target that is the source, a folder or read-only;
// 61 disk full; 75 stopped or a source that is no regular file; ...).
int CopyFileSafely(const std::string& nativeSource, const std::string& nativeTarget,
                   const CopyOptions& options = {});

// Writes into a new temporary file beside a native target and renames it over
// the target when write returns 0; on any failure the temporary file is removed
// and the target stays as it was. write gets the open descriptor and returns 0
// or a classic error number, which is returned. mode: the new file's mode bits.
int ReplaceFileAtomically(const std::string& nativeTarget, unsigned mode,
                          const std::function<int(int fd)>& write, bool durable = false);

}  // namespace qz
