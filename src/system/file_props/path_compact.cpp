#include "system/file_props/path_compact.h"

#include <optional>

namespace qz {
namespace {

constexpr std::string_view kEllipsis = "...";

bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// Where the last component begins: after the last separator that a name
// follows (a trailing separator belongs to the last folder name); 0 when the
// path has no separator before a name.
size_t NameStart(std::string_view path) {
  size_t start = 0;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    if (IsSeparator(path[i]) && path[i + 1] != '\\' && path[i + 1] != '/') start = i + 1;
  }
  return start;
}

// before + the longest start of text + after that fits; nothing when not even
// before + after does. Widths grow with the length of the start, so a binary
// search finds it, whatever the length of the text.
std::optional<std::string> LongestFit(std::string_view before, std::string_view text,
                                      std::string_view after, double limit,
                                      const TextWidth& width) {
  const auto candidate = [&](size_t length) {
    std::string joined(before);
    joined += text.substr(0, length);
    joined += after;
    return joined;
  };
  if (width(candidate(0)) > limit) return std::nullopt;
  size_t fits = 0;
  size_t tooLong = text.size() + 1;
  while (tooLong - fits > 1) {
    const size_t middle = fits + (tooLong - fits) / 2;
    if (width(candidate(middle)) <= limit) {
      fits = middle;
    } else {
      tooLong = middle;
    }
  }
  return candidate(fits);
}

}  // namespace

std::string CompactPath(std::string_view path, double limit, const TextWidth& width) {
  if (width(path) <= limit) return std::string(path);
  const size_t nameStart = NameStart(path);
  std::optional<std::string> fit;
  if (nameStart == 0) {
    fit = LongestFit("", path, kEllipsis, limit, width);
  } else {
    const std::string_view folder = path.substr(0, nameStart - 1);
    const std::string_view tail = path.substr(nameStart - 1);
    const std::string lead = std::string(kEllipsis) + path[nameStart - 1];
    fit = LongestFit("", folder, std::string(kEllipsis) + std::string(tail), limit, width);
    if (!fit) fit = LongestFit(lead, path.substr(nameStart), kEllipsis, limit, width);
    if (!fit) fit = LongestFit(lead, kEllipsis, "", limit, width);
  }
  if (!fit) fit = LongestFit("", kEllipsis, "", limit, width);
  return fit.value_or(std::string());
}

std::string CompactPathToChars(std::string_view path, int maxChars) {
  return CompactPath(path, maxChars,
                     [](std::string_view text) { return static_cast<double>(text.size()); });
}

}  // namespace qz
