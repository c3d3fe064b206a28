#include "reader/script_block.h"

#include <cstdint>

#include "model/codecs/code.h"
#include "model/codecs/codec_settings.h"

namespace qz {
namespace {

// The record: a 16-bit count (read unsigned, so records up to 65,535 bytes keep
// their length) and the bytes.
std::string ReadRecord(ScriptFile& file) {
  const std::string count = file.Read(2);
  if (count.size() < 2) return {};
  const auto length =
      static_cast<uint16_t>(static_cast<uint8_t>(count[0]) | static_cast<uint8_t>(count[1]) << 8);
  return file.Read(length);
}

}  // namespace

std::vector<std::string> SplitAtNul(std::string_view text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  size_t start = 0;
  for (;;) {
    const size_t nul = text.find('\0', start);
    parts.emplace_back(text.substr(start, nul - start));
    if (nul == std::string_view::npos) return parts;
    start = nul + 1;
  }
}

EncryptedBlock ReadEncryptedBlock(ScriptFile& file) {
  // The record starts one byte after the line end of "V3".
  file.Seek(file.Position() + 1);
  const std::string outer = gCode().DecryptString(ReadRecord(file), ScriptBlockKey());
  EncryptedBlock block;
  const size_t passwordEnd = outer.find('\0');
  if (!outer.empty()) block.Password = outer.substr(0, passwordEnd);
  if (passwordEnd == std::string::npos) return block;
  const std::string_view rest = std::string_view(outer).substr(passwordEnd + 1);
  block.Lines = SplitAtNul(gCode().DecryptString(rest, *block.Password));
  return block;
}

}  // namespace qz
