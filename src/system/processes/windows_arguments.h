#pragma once
// Command lines as Windows programs receive them: one text that each program
// splits into its arguments. Started here without a shell, a program gets the
// pieces exactly as a Windows program's runtime would have cut them, so no
// character of the line (";", "|", "$", "`", "(") means anything but itself.
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// Splits a command line the way the C runtime of Windows programs does: blanks
// and tabs outside double quotes separate arguments; a double quote switches
// quoting on and off; inside quotes two double quotes stand for one; 2n
// backslashes before a double quote become n backslashes and the quote counts as
// a quote, 2n + 1 backslashes become n backslashes and a literal quote;
// backslashes elsewhere stay as they are. "" alone is one empty argument.
std::vector<std::string> SplitWindowsArguments(std::string_view commandLine);

}  // namespace qz
