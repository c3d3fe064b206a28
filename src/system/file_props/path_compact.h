#pragma once
// A path shortened to fit a width, as the shell compacts paths for display: a
// path that fits stays whole; otherwise the start of its folder part, "..." and
// its last component with the separator before it ("C:\Pro...\Tabelle.xls");
// when even "..." and the last component do not fit, "...", the separator and
// the start of the name followed by "..."; a path without folder keeps its start
// followed by "...". Where nothing else fits, as many dots as do. The width is
// measured by the caller: in characters or in pixels of a font.
#include <functional>
#include <string>
#include <string_view>

namespace qz {

using TextWidth = std::function<double(std::string_view text)>;

std::string CompactPath(std::string_view path, double limit, const TextWidth& width);

// At most maxChars characters.
std::string CompactPathToChars(std::string_view path, int maxChars);

}  // namespace qz
