#pragma once
// The line protocol between instances: one request or answer per line, fields
// separated by one blank. Inside a field "%", CR, LF, NUL and the blank are
// written as "%" and two hex digits, so any bytes (Windows-1252 text) travel
// unchanged and a line never breaks inside a field.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// The longest text a field may carry between programs (a DDE command, poked
// data, a message text): 16 MiB.
inline constexpr size_t kMaxIpcText = size_t{16} << 20;
// The longest line either end accepts; a longer one closes the connection. Room
// for one field of the longest text escaped throughout, and the short fields
// beside it. A connection holds no more than this of a line that has not ended.
inline constexpr size_t kMaxIpcLine = 3 * kMaxIpcText + 64 * 1024;

// Whether every field is within kMaxIpcText and the line they make fits.
bool IpcFieldsFit(const std::vector<std::string>& fields);
// What the error box says of a text that does not fit.
std::string IpcTooLongText();

std::string EscapeIpcField(std::string_view field);
// Nothing for a malformed escape.
std::optional<std::string> UnescapeIpcField(std::string_view field);
// Joins escaped fields with blanks and ends the line with LF.
std::string IpcLine(const std::vector<std::string>& fields);
// The unescaped fields of a line without its LF; nothing when one is malformed.
std::optional<std::vector<std::string>> IpcFields(std::string_view line);

// Collects received bytes and hands out complete lines; once a line grows beyond
// kMaxIpcLine the buffer is broken for good.
class IpcLineBuffer {
 public:
  void Append(std::string_view bytes);
  // The next complete line (without LF), or nothing.
  std::optional<std::string> TakeLine();
  bool Broken() const { return broken_; }

 private:
  std::string pending_;
  size_t start_ = 0;    // the first byte not yet handed out
  size_t scanned_ = 0;  // searched up to here without finding LF
  bool broken_ = false;
};

}  // namespace qz
