#pragma once
// The internal message vocabulary of the forms layer: the Windows message
// numbers that scripts know and name ("Message_Empfang_<n>"). The event filter
// turns Qt events into these numbers in one place; other subsystems send the
// rest (menu select, system command, hotkey) through Form::Send.
#include <cstdint>

namespace qz::forms {

namespace msg {
inline constexpr uint32_t kMove = 3;
inline constexpr uint32_t kActivate = 6;
inline constexpr uint32_t kClose = 16;
inline constexpr uint32_t kActivateApp = 28;
inline constexpr uint32_t kSetCursor = 32;
inline constexpr uint32_t kGetMinMaxInfo = 36;
inline constexpr uint32_t kSysCommand = 274;
inline constexpr uint32_t kMenuSelect = 287;
inline constexpr uint32_t kMouseWheel = 522;
inline constexpr uint32_t kMouseLeave = 675;
inline constexpr uint32_t kHotkey = 786;
}  // namespace msg

// The tracking limits of a form in pixels, filled by the answer to kGetMinMaxInfo;
// 0 = no limit.
struct MinMaxInfo {
  int minWidth = 0;
  int minHeight = 0;
  int maxWidth = 0;
  int maxHeight = 0;
};

// One message as the form's message sink sees it. minMax is set only for
// kGetMinMaxInfo: in place of an address in lParam, the record the answer fills.
struct FormMessage {
  uint32_t number = 0;
  int64_t wParam = 0;
  int64_t lParam = 0;
  MinMaxInfo* minMax = nullptr;
};

// Writes the minimum tracking size always, each maximum only when it is > 0.
void SetMinMaxTrackSize(MinMaxInfo& info, int minWidth, int minHeight, int maxWidth, int maxHeight);

}  // namespace qz::forms
