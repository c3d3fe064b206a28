#include "commands/text_ops/hex_steps.h"

#include <string>
#include <string_view>

#include "platform/text/percent_escapes.h"

namespace qz::textops {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

char CharacterOfPair(char high, char low) {
  const int h = HexDigitValue(high);
  const int l = HexDigitValue(low);
  return h < 0 || l < 0 ? '\0' : static_cast<char>(h * 16 + l);
}

}  // namespace

void ToHexStep(TextOpState& state) {
  const std::string& separator = state.hexSeparator;
  const std::string gap =
      separator.empty() ? std::string() : std::string(separator.size(), separator[0]);
  std::string dump;
  dump.reserve(state.result.size() * (2 + gap.size()));
  for (size_t i = 0; i < state.result.size(); ++i) {
    if (i > 0) dump += gap;
    const auto code = static_cast<unsigned char>(state.result[i]);
    dump += kHexDigits[code >> 4];
    dump += kHexDigits[code & 0x0F];
  }
  state.result = std::move(dump);
}

void FromHexStep(TextOpState& state) {
  const size_t stride = state.hexSeparator.size() + 2;
  const size_t pairs = (state.hexSeparator.size() + state.result.size()) / stride;
  std::string text(pairs, '\0');
  for (size_t i = 0; i < pairs; ++i) {
    text[i] = CharacterOfPair(state.result[i * stride], state.result[i * stride + 1]);
  }
  state.result = std::move(text);
}

}  // namespace qz::textops
