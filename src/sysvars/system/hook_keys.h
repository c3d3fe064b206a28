#pragma once
// The SYSTEM keys of the last hook events: TASTE.ZEICHEN (the character of the
// key, "" for none), TASTE.CODE, .SCANCODE, .ZEIT, .FLAGS of the last key press;
// MAUS.EREIGNIS (the mouse message), .WERT (mouseData's high word, signed), .ZEIT,
// .X, .Y (screen pixels), .FLAGS of the last button or wheel event. All 0 before
// any event.
#include <optional>
#include <string>
#include <string_view>

namespace qz {

// The value of a TASTE.* or MAUS.* key, "" for an unknown field behind them;
// nothing for a key of neither kind.
std::optional<std::string> HookKeyValue(std::string_view key);

}  // namespace qz
