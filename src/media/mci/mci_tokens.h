#pragma once
// Splits a multimedia command string into words: blanks and tabs separate them,
// a word in double quotes stays one word (a file name with blanks). A quote
// inside a word, an unclosed quote or a NUL byte makes the string invalid, so a
// name can never smuggle further words into a command.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

std::optional<std::vector<std::string>> SplitMciWords(std::string_view command);

// Aliases are letters, digits and "_" only.
bool IsValidAlias(std::string_view alias);

// The command word for a file name: quoted, or empty when the name cannot be
// quoted (it holds a quote or NUL, or is empty).
std::string QuotedMciName(std::string_view name);

}  // namespace qz
