#pragma once
// The edit of one line of a text file: the text is inserted before or after the
// chosen line, or replaces it (an empty text deletes it). The line is chosen by
// its number, or as the first line that matches a pattern (from that number on
// when both are given). Every line is read with any break (CR LF, LF or CR) and
// written with CR LF, except a last line that had none. A line number just past
// the last line appends the text as a new last line.
//
// The file's first 1,000,000 lines are open to the choice; everything after them
// is copied as it stands, so no line of a longer file is lost.
#include <cstdint>
#include <string>

namespace qz {

class LineReader;
class ReplacementFile;

namespace editmode {
inline constexpr int16_t kInsertBefore = -1;
inline constexpr int16_t kReplace = 0;
inline constexpr int16_t kInsertAfter = 1;
}  // namespace editmode

struct LineEdit {
  int16_t mode = editmode::kInsertBefore;
  std::string text;
  // The text is written without a line break after it (it joins the line that
  // follows it); every other line keeps its break.
  bool noBreak = false;
  int32_t lineNumber = 0;  // 0: none
  std::string pattern;     // upper-cased; empty: none
};

struct LineEditResult {
  int error = 0;             // a failure to read or write, as a classic error number
  bool lineTooHigh = false;  // the line number lies beyond the last line + 1
};

// Writes the edited lines of the source to the new version.
LineEditResult EditLines(LineReader& source, ReplacementFile& target, const LineEdit& edit);

}  // namespace qz
