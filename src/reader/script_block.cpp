#include "reader/script_block.h"

#include <cstdint>
#include <optional>

#include "model/codecs/code.h"
#include "model/codecs/codec_settings.h"
#include "model/text/splitters.h"

namespace qz {
namespace {

// The record: a 16-bit count (read unsigned, so records up to 65,535 bytes keep
// their length) and the bytes; nothing when the count or the bytes are cut short.
std::optional<std::string> ReadRecord(ScriptFile& file) {
  const std::string count = file.Read(2);
  if (count.size() < 2) return std::nullopt;
  const auto length =
      static_cast<uint16_t>(static_cast<uint8_t>(count[0]) | static_cast<uint8_t>(count[1]) << 8);
  std::string record = file.Read(length);
  if (record.size() < length) return std::nullopt;
  return record;
}

}  // namespace

std::vector<std::string> SplitAtNul(std::string_view text) {
  if (text.empty()) return {};
  const std::vector<std::string_view> pieces = SplitAt(text, std::string_view("\0", 1));
  return std::vector<std::string>(pieces.begin(), pieces.end());
}

EncryptedBlock ReadEncryptedBlock(ScriptFile& file) {
  // The record starts one byte after the line end of "V3".
  file.Seek(file.Position() + 1);
  const std::optional<std::string> record = ReadRecord(file);
  const std::string outer =
      record ? gCode().DecryptString(*record, ScriptBlockKey()) : std::string();
  EncryptedBlock block;
  const size_t passwordEnd = outer.find('\0');
  if (!outer.empty()) block.Password = outer.substr(0, passwordEnd);
  block.Damaged = !record || passwordEnd == std::string::npos;
  if (passwordEnd == std::string::npos) return block;
  const std::string_view rest = std::string_view(outer).substr(passwordEnd + 1);
  block.Lines = SplitAtNul(gCode().DecryptString(rest, *block.Password));
  return block;
}

}  // namespace qz
