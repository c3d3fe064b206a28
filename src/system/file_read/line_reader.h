#pragma once
// Reads a file line by line through a buffer of its own, for the file commands.
// A line ends at CR LF, at a lone LF (files written by Linux tools) or at a lone
// CR; the break is no part of the line, and NUL bytes are ordinary characters.
// The reader knows the byte offset after the last line it gave, so that a later
// read can go on from there, and whether that line ended with a break.
//
// Each search for a break remembers where it found the next CR and the next LF,
// so a file whose lines end in only one of them is still scanned once.
#include <cstdint>
#include <string>
#include <string_view>

#include "system/files/file_io.h"

namespace qz {

class LineReader {
 public:
  // Opens a native path for reading; the errno of a failure is left in Error()
  // and Valid() is false. Opened without blocking, so a pipe or a device without
  // data reads as a failure instead of holding the script.
  explicit LineReader(const std::string& nativePath);

  bool Valid() const { return file_.Valid(); }
  int Descriptor() const { return file_.Get(); }

  // The next line; false (and line empty) when nothing is left or a read failed.
  bool ReadLine(std::string& line);
  // Whatever is left from the position on, a piece at a time: false when nothing is.
  bool ReadRest(std::string& piece);
  // Goes to a byte offset (0-based) of the file; false when the file cannot seek.
  bool Seek(int64_t offset);

  // The byte offset (0-based) after the last line or piece given.
  int64_t Position() const { return bufferOffset_ + static_cast<int64_t>(begin_); }
  // Whether the last line given ended with a line break (unchanged by a read
  // that found nothing).
  bool LastHadBreak() const { return lastHadBreak_; }
  // True when nothing is left to read (it may read ahead to know).
  bool AtEnd();
  // The errno of the last failure; 0 when none.
  int Error() const { return error_; }

 private:
  // Reads more once the buffer is used up; false at the end or on a failure.
  bool Fill();
  // The index of the first CR or LF at or after begin_; end_ when there is none.
  size_t NextBreak();
  size_t FindCached(char c, size_t& cache) const;

  FileHandle file_;
  std::string buffer_;
  size_t begin_ = 0;
  size_t end_ = 0;
  int64_t bufferOffset_ = 0;
  size_t nextCr_ = kUnknown;
  size_t nextLf_ = kUnknown;
  bool lastHadBreak_ = false;
  int error_ = 0;

  static constexpr size_t kUnknown = static_cast<size_t>(-1);
};

}  // namespace qz
