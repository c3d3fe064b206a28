#include "picture_sources/picture_arguments.h"

#include <string_view>

#include "model/text/splitters.h"
#include "platform/text/number.h"

namespace qz {

ParenArgument ArgumentOf(const std::string& text) {
  ParenArgument result{{}, text};
  result.argument = TakeParenArg(result.tail, true);
  return result;
}

std::optional<int16_t> NumberAfterComma(const std::string& tail, int16_t defaultValue) {
  if (tail.empty() || tail.front() != ',') return defaultValue;
  return RoundToInt16(StrToNumber(std::string_view(tail).substr(1)));
}

}  // namespace qz
