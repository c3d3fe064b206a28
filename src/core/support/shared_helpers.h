#pragma once
// Small helpers that the interpreter, the command handlers and the category
// readers share: colour texts, message templates, version numbers as text,
// registry root keys, the keyboard state, copies of script lines, the client area
// of a window, and name=value lists.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime.h"
#include "platform/text/number.h"
#include "services/window_service.h"

namespace qz {

class clScriptLine;

// The colour of a colour text as red + 256 * green + 65536 * blue: "$" followed
// by an expression gives its value, "W" followed by an expression the colour of
// that Windows display element, "-1" no colour (-1) when allowNone, any other
// expression the entry of the 16-colour palette (outside 0-15: black). Whatever
// cannot be evaluated and every colour out of range gives 0 (black).
int32_t ParseColor(std::string_view colourText, bool allowNone = false);

// Fills a message template of the program: "%1%" to "%9%" become the values,
// "%C%" CR LF, "%%" one "%"; inserted texts are not searched again. A "%" not
// followed by a placeholder ends the filling there, the rest stays as it is. A
// placeholder number beyond the values raises the out-of-range fault (9).
std::string FormatTextValues(std::string_view templateText, const std::vector<std::string>& values);

template <class Value>
std::string FormatTextValue(const Value& value) {
  if constexpr (std::is_arithmetic_v<Value>) {
    return FormatNumber(static_cast<double>(value));
  } else {
    return std::string(std::string_view(value));
  }
}

// FormatTextValues with the values given one by one (texts or numbers).
template <class... Values>
std::string FormatText(std::string_view templateText, const Values&... values) {
  return FormatTextValues(templateText, {FormatTextValue(values)...});
}

// "a.b.c" or "a.b.c.d" of a version number a * 1000000 + b * 10000 + c * 100 + d
// (".d" only when d is not 0); "-" for 0.
std::string VersionToText(int32_t version);

// The root keys of the registry, by the classic handle numbers.
namespace regroot {
inline constexpr int32_t kClassesRoot = static_cast<int32_t>(0x80000000u);
inline constexpr int32_t kCurrentUser = static_cast<int32_t>(0x80000001u);
inline constexpr int32_t kLocalMachine = static_cast<int32_t>(0x80000002u);
inline constexpr int32_t kUsers = static_cast<int32_t>(0x80000003u);
inline constexpr int32_t kPerformanceData = static_cast<int32_t>(0x80000004u);
inline constexpr int32_t kCurrentConfig = static_cast<int32_t>(0x80000005u);
inline constexpr int32_t kDynData = static_cast<int32_t>(0x80000006u);
}  // namespace regroot

// The root key for a root letter (U current user, M local machine, S users, C
// current configuration, D dynamic data, anything else classes root). Every "/" of
// the key becomes "\"; a key beginning with "HCU\", "HLM\", "HKU\", "HCC\", "HDD\"
// or "HCR\" (any case) loses that prefix and sets the letter.
int32_t GetRegRoot(std::string& rootLetter, std::string& key);

// Scans the virtual-key codes 8 to 254 upward: pressed Shift, Ctrl and Alt are
// ORed into modifiers as their codes (16, 17, 18); the first other pressed key ends
// the scan and is the result. 0 when no other key is down.
int16_t ScanKeys(int16_t& modifiers);
// 1 Shift + 2 Ctrl + 4 Alt for the modifier keys that are down now.
int32_t GetModifierKeys();

// Copies a line through its stored form, so that every stored field is copied.
// The target becomes a new line with createNew, and when there is none.
void CloneScriptLine(const clScriptLine& source, std::unique_ptr<clScriptLine>& target,
                     bool createNew);

// The client area relative to the window's outer top-left corner: the frame is
// taken as equally wide left and right (half the width difference, halves to the
// even neighbour) and as wide at the bottom; the rest of the height is the top.
WindowRect ClientRectInWindow(const WindowGeometry& geometry);
// The same for a window by its handle; an empty rectangle when it is not known.
WindowRect GetClientRectInWindow(int64_t window);

// Searches a CR LF list of name=value lines after line startIndex (lines counted
// from 0): a line matches when text fits its name read as a pattern ("*", "?",
// "#", "[list]", without regard to case), every line for the text "*", and in
// pathMode when the text is the line's folder or lies below it. The first match
// gives its index and its value (the text after the first "="); 0 when none.
int32_t FindNameValue(std::string_view list, int32_t startIndex, std::string_view text,
                      std::string& value, bool pathMode = false);
// Appends the line name=value to such a list (an empty list first becomes CR LF)
// and returns true; false, with the list unchanged, for an empty name or value
// and for a line the list already holds (compared without regard to case).
bool AddNameValue(std::string& list, std::string_view name, std::string_view value);
// Disables every line whose value begins with the text: the first character of
// that value becomes "#". The text "*" empties the list. True when a line was
// disabled or the list emptied.
bool DisableNameValue(std::string& list, std::string_view value);

}  // namespace qz
