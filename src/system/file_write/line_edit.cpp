#include "system/file_write/line_edit.h"

#include <string_view>

#include "platform/fault.h"
#include "platform/text/text.h"
#include "system/file_read/line_reader.h"
#include "system/file_write/replacement_file.h"

namespace qz {
namespace {

constexpr int32_t kMaxChoiceLines = 1000000;
constexpr std::string_view kLineEnd = "\r\n";

class LineEditor {
 public:
  LineEditor(LineReader& source, ReplacementFile& target, const LineEdit& edit)
      : source_(source), target_(target), edit_(edit) {}

  LineEditResult Run() {
    const bool chosenByNumber = edit_.pattern.empty();
    searching_ = chosenByNumber || edit_.lineNumber <= 0;
    bool readToEnd = true;
    std::string line;
    while (source_.ReadLine(line)) {
      ++count_;
      if (IsChosen(line) && !Apply(line)) break;
      const bool isText = chosen_ && textIsCurrent_;
      textIsCurrent_ = false;
      chosen_ = false;
      WriteLine(line, source_.LastHadBreak() && !(isText && edit_.noBreak));
      if (count_ >= kMaxChoiceLines) {
        readToEnd = false;
        CopyRest();
        break;
      }
    }
    LineEditResult result;
    if (source_.Error() != 0) result.error = ErrnoToError(source_.Error());
    if (result.error == 0 && !done_ && readToEnd && edit_.lineNumber > 0 && chosenByNumber &&
        !edit_.text.empty()) {
      if (edit_.lineNumber == count_ + 1) {
        if (count_ > 0 && !source_.LastHadBreak()) Write(kLineEnd);
        WriteText();
      } else if (edit_.lineNumber > count_ + 1) {
        result.lineTooHigh = true;
      }
    }
    if (result.error == 0) result.error = error_;
    return result;
  }

 private:
  bool IsChosen(const std::string& line) {
    if (done_) return false;
    if (count_ == edit_.lineNumber) {
      if (edit_.pattern.empty()) return done_ = chosen_ = true;
      searching_ = true;
    }
    if (!edit_.pattern.empty() && searching_) {
      upper_.assign(line);
      for (char& c : upper_) c = UpperChar(c);
      if (LikeMatch(upper_, edit_.pattern)) return done_ = chosen_ = true;
    }
    return false;
  }

  // Applies the edit at the chosen line; false when the line was deleted and was
  // the last one.
  bool Apply(std::string& line) {
    switch (edit_.mode) {
      case editmode::kInsertBefore:
        WriteText();
        return true;
      case editmode::kInsertAfter:
        Write(line);
        Write(kLineEnd);
        line = edit_.text;
        textIsCurrent_ = true;
        return true;
      default:
        if (!edit_.text.empty()) {
          line = edit_.text;
          textIsCurrent_ = true;
          return true;
        }
        chosen_ = false;
        if (!source_.ReadLine(line)) return false;
        ++count_;
        return true;
    }
  }

  void WriteText() {
    Write(edit_.text);
    if (!edit_.noBreak) Write(kLineEnd);
  }

  void WriteLine(const std::string& line, bool withBreak) {
    Write(line);
    if (withBreak) Write(kLineEnd);
  }

  void Write(std::string_view bytes) {
    if (error_ == 0) error_ = target_.Write(bytes);
  }

  void CopyRest() {
    std::string piece;
    while (error_ == 0 && source_.ReadRest(piece)) Write(piece);
  }

  LineReader& source_;
  ReplacementFile& target_;
  const LineEdit& edit_;
  int64_t count_ = 0;
  bool searching_ = false;
  bool done_ = false;
  bool chosen_ = false;
  bool textIsCurrent_ = false;
  std::string upper_;
  int error_ = 0;
};

}  // namespace

LineEditResult EditLines(LineReader& source, ReplacementFile& target, const LineEdit& edit) {
  return LineEditor(source, target, edit).Run();
}

}  // namespace qz
