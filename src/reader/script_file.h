#pragma once
// ScriptFile: a script file open for reading, shared by the script file reader and
// the readers of the binary part that follows the text (resource block, picture
// catalog). Positions are 1-based byte positions, as script files count them.
// Lines end at CR or CR LF; a lone LF is an ordinary character. Reads go through
// a buffer, so a line costs no system call of its own. Only regular files open:
// a folder, a pipe or a device would block or never end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// The trailer that ends a program file carrying a script: the 32-bit start
// position of the script (little endian), then the marker "QZ4".
inline constexpr int64_t kProgramTrailerSize = 7;
inline constexpr std::string_view kProgramMarker = "QZ4";

// Who may have written a file: anyone (a script the user names), or only its
// owner (an extension script, whose lines run as the program's own code: it
// opens only under the rule of platform/libraries/owner_only.h).
enum class FileTrust { kAnyone, kOwnerOnly };

class ScriptFile {
 public:
  ScriptFile() = default;
  ~ScriptFile();
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;

  // Opens a native path at position 1; 0 on success, else the classic error
  // number (53 not found, 70 permission denied, 75 not a regular file, ...). A
  // file refused for its owner or permissions gives 70 and its stderr line.
  int Open(std::string_view nativePath, FileTrust trust = FileTrust::kAnyone);
  bool IsOpen() const { return fd_ >= 0; }
  void Close();

  // The length when the file was opened.
  int64_t Length() const { return length_; }
  // The position of the next byte to read; Length() + 1 at the end.
  int64_t Position() const { return offset_ + 1; }
  // Moves to a 1-based position; positions past the end leave the file at its end.
  // False for a position below 1 or a closed file.
  bool Seek(int64_t position);
  // True when no byte is left to read (always for a closed file).
  bool AtEnd() const { return !IsOpen() || offset_ >= length_; }

  // Up to count bytes from the position on; fewer at the end of the file.
  std::string Read(size_t count);
  // The next line without its line end; "" at the end of the file.
  std::string ReadLine();

 private:
  // Makes at least one byte available at the position; false at the end.
  bool Fill();
  std::string_view Buffered() const;
  void Consume(size_t count);

  int fd_ = -1;
  int64_t length_ = 0;
  int64_t offset_ = 0;       // 0-based offset of the next byte
  int64_t bufferStart_ = 0;  // file offset of buffer_[0]
  size_t bufferLength_ = 0;  // valid bytes in buffer_
  std::vector<char> buffer_;
};

}  // namespace qz
