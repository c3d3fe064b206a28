#include "windows/view/split_tag.h"

namespace qz {

std::string SplitTag(std::string_view tag, std::string& rest) {
  const size_t separator = tag.find(kTagSeparator);
  if (separator == std::string_view::npos) {
    rest.clear();
    return std::string(tag);
  }
  rest.assign(tag.substr(separator + 1));
  return std::string(tag.substr(0, separator));
}

std::string_view TagId(std::string_view tag) { return tag.substr(0, tag.find(kTagSeparator)); }

bool TagHasOption(std::string_view tag, char option) {
  std::string rest;
  SplitTag(tag, rest);
  return rest.find(option) != std::string::npos;
}

}  // namespace qz
