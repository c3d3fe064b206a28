#pragma once
// Test helpers for loading script files: the text of a script file from its
// lines, an encrypted block made with the run time's own encryption, and the
// dialog log that the boxes of a load are read back from.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "startup/code.h"
#include "startup/codec_settings.h"
#include "support/temp_tree.h"

namespace qz::testing {

// Each line followed by CR LF.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

inline std::string LittleEndian16(uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// What follows the line "V3": the skipped byte, the 16-bit count and the record
// that holds the password and, encrypted under it, the lines (element 0 unused).
inline std::string EncryptedBlockBytes(const std::string& password,
                                       const std::vector<std::string>& lines) {
  std::string inner = "unbenutzt";
  for (const std::string& line : lines) inner += '\0' + line;
  const std::string record = gCode().EncryptString(
      password + '\0' + gCode().EncryptString(inner, password), ScriptBlockKey());
  return "x" + LittleEndian16(static_cast<uint16_t>(record.size())) + record;
}

// One box of the dialog log: kind, title, text, buttons, answer, icon, default.
using LogLine = std::vector<std::string>;

// Routes every box into a log file in the tree and takes answers from a file
// there; restores the interactive service when it goes.
class DialogLog {
 public:
  explicit DialogLog(const test::TempTree& tree) : tree_(tree) { Answer(""); }
  ~DialogLog() {
    unsetenv("QUAZOR_DIALOG_LOG");
    unsetenv("QUAZOR_DIALOG_ANSWERS");
    ResetDialogService();
  }
  DialogLog(const DialogLog&) = delete;
  DialogLog& operator=(const DialogLog&) = delete;

  // Answers, one a line, for the boxes still to come; starts a new log.
  void Answer(const std::string& answers) {
    tree_.Write("answers.txt", answers);
    tree_.Write("dialogs.log", "");
    setenv("QUAZOR_DIALOG_LOG", tree_.Path("dialogs.log").c_str(), 1);
    setenv("QUAZOR_DIALOG_ANSWERS", tree_.Path("answers.txt").c_str(), 1);
    ResetDialogService();
  }

  std::vector<LogLine> Boxes() const {
    std::ifstream file(tree_.Path("dialogs.log"), std::ios::binary);
    std::vector<LogLine> boxes;
    for (std::string line; std::getline(file, line);) {
      LogLine fields;
      std::istringstream split(line);
      for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
      boxes.push_back(fields);
    }
    return boxes;
  }

 private:
  const test::TempTree& tree_;
};

}  // namespace qz::testing
