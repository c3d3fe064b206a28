#include "commands/text_ops/coding_steps.h"

#include <cstdint>
#include <optional>

#include "model/codecs/code.h"
#include "model/codecs/codec_settings.h"
#include "model/codecs/compression.h"
#include "model/codecs/scrambler.h"
#include "platform/text/number.h"

namespace qz {

std::string InterleaveKey(std::string_view Key) {
  if (Key.size() < 2) return std::string(Key);
  const size_t length = Key.size();
  const auto count = static_cast<size_t>(*RoundToInt32(static_cast<double>(length) / 2 + 1));
  std::string interleaved;
  interleaved.reserve(2 * count);
  for (size_t i = 1; i <= count; ++i) {
    interleaved += Key[length - i];
    interleaved += Key[i - 1];
  }
  return interleaved;
}

}  // namespace qz

namespace qz::textops {
namespace {

constexpr std::string_view kLiteralOpen = "{{";
constexpr std::string_view kLiteralClose = "}}";

std::string FullKey(const TextOpState& state) { return state.key + TextCommandKey(); }

}  // namespace

void SetKeyStep(TextOpState& state, const std::string& value) {
  const bool literal = value.size() >= kLiteralOpen.size() + kLiteralClose.size() &&
                       value.starts_with(kLiteralOpen) && value.ends_with(kLiteralClose);
  state.key = literal ? value.substr(kLiteralOpen.size(),
                                     value.size() - kLiteralOpen.size() - kLiteralClose.size())
                      : InterleaveKey(value);
}

void ScrambleStep(TextOpState& state, bool scramble) {
  ScrambleLine(state.result.Text(), scramble, false, FullKey(state), true);
}

void CodingFunctionStep(TextOpState& state, char letter) {
  switch (letter) {
    case 'Y':
      state.result = gCode().EncryptString(state.source, FullKey(state));
      break;
    case 'P':
      state.result = gCode().DecryptString(state.source, FullKey(state));
      break;
    case '6':
      state.result = gCode().EncodeStr64(state.source);
      break;
    case '4':
      state.result = gCode().DecodeStr64(state.source);
      break;
    case '3':
      state.result = std::to_string(gCode().CalcCRC32(state.source));
      break;
    case 'Z':
      state.result = clCompression().EncodeString(state.source);
      break;
    case 'U':
      state.result = clCompression().DecodeString(state.source);
      break;
    default:
      break;
  }
}

}  // namespace qz::textops
