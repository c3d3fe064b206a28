#pragma once
// Test helpers for loading script files: the text of a script file from its
// lines, an encrypted block made with the run time's own encryption, and the
// dialog log that the boxes of a load are read back from.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/codecs/code.h"
#include "model/codecs/codec_settings.h"
#include "support/dialog_automation.h"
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

// Boxes go to a log in the tree and take their answers from a file there.
class DialogLog : public test::AutomatedDialogs {
 public:
  explicit DialogLog(const test::TempTree& tree) : AutomatedDialogs(tree.Path()) {}
  std::vector<LogLine> Boxes() const { return Lines(); }
};

}  // namespace qz::testing
