#include "media/mci/mci_tokens.h"

#include <algorithm>

namespace qz {
namespace {

bool IsMciBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<std::vector<std::string>> SplitMciWords(std::string_view command) {
  if (command.find('\0') != std::string_view::npos) return std::nullopt;
  std::vector<std::string> words;
  size_t at = 0;
  while (at < command.size()) {
    if (IsMciBlank(command[at])) {
      ++at;
      continue;
    }
    if (command[at] == '"') {
      const size_t close = command.find('"', at + 1);
      if (close == std::string_view::npos) return std::nullopt;
      if (close + 1 < command.size() && !IsMciBlank(command[close + 1])) return std::nullopt;
      words.emplace_back(command.substr(at + 1, close - at - 1));
      at = close + 1;
      continue;
    }
    size_t end = at;
    while (end < command.size() && !IsMciBlank(command[end])) {
      if (command[end] == '"') return std::nullopt;
      ++end;
    }
    words.emplace_back(command.substr(at, end - at));
    at = end;
  }
  return words;
}

bool IsValidAlias(std::string_view alias) {
  return !alias.empty() && std::all_of(alias.begin(), alias.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::string QuotedMciName(std::string_view name) {
  if (name.empty() || name.find_first_of(std::string_view("\"\0", 2)) != std::string_view::npos)
    return {};
  return "\"" + std::string(name) + "\"";
}

}  // namespace qz
