#include "platform/x11/virtual_keys.h"

#include <X11/keysym.h>

namespace qz {
namespace {

struct VirtualKey {
  int code;
  std::vector<uint32_t> keysyms;
};

const std::vector<VirtualKey>& Table() {
  static const std::vector<VirtualKey> table = {
      {8, {XK_BackSpace}},
      {9, {XK_Tab, XK_ISO_Left_Tab}},
      {12, {XK_Clear, XK_KP_Begin}},
      {13, {XK_Return, XK_KP_Enter}},
      {16, {XK_Shift_L, XK_Shift_R}},
      {17, {XK_Control_L, XK_Control_R}},
      {18, {XK_Alt_L, XK_Alt_R, XK_Meta_L, XK_ISO_Level3_Shift}},
      {19, {XK_Pause}},
      {20, {XK_Caps_Lock}},
      {27, {XK_Escape}},
      {32, {XK_space}},
      {33, {XK_Prior, XK_KP_Prior}},
      {34, {XK_Next, XK_KP_Next}},
      {35, {XK_End, XK_KP_End}},
      {36, {XK_Home, XK_KP_Home}},
      {37, {XK_Left, XK_KP_Left}},
      {38, {XK_Up, XK_KP_Up}},
      {39, {XK_Right, XK_KP_Right}},
      {40, {XK_Down, XK_KP_Down}},
      {41, {XK_Select}},
      {42, {XK_Print}},
      {43, {XK_Execute}},
      {44, {XK_Print, XK_Sys_Req}},
      {45, {XK_Insert, XK_KP_Insert}},
      {46, {XK_Delete, XK_KP_Delete}},
      {47, {XK_Help}},
      {91, {XK_Super_L}},
      {92, {XK_Super_R}},
      {93, {XK_Menu}},
      {106, {XK_KP_Multiply}},
      {107, {XK_KP_Add}},
      {108, {XK_KP_Separator}},
      {109, {XK_KP_Subtract}},
      {110, {XK_KP_Decimal}},
      {111, {XK_KP_Divide}},
      {144, {XK_Num_Lock}},
      {145, {XK_Scroll_Lock}},
      {160, {XK_Shift_L}},
      {161, {XK_Shift_R}},
      {162, {XK_Control_L}},
      {163, {XK_Control_R}},
      {164, {XK_Alt_L}},
      {165, {XK_Alt_R, XK_ISO_Level3_Shift}},
      {186, {XK_semicolon}},
      {187, {XK_equal}},
      {188, {XK_comma}},
      {189, {XK_minus}},
      {190, {XK_period}},
      {191, {XK_slash}},
      {192, {XK_grave}},
      {219, {XK_bracketleft}},
      {220, {XK_backslash}},
      {221, {XK_bracketright}},
      {222, {XK_apostrophe}},
      {226, {XK_less}},
  };
  return table;
}

constexpr int kFirstFunctionKey = 112;
constexpr int kLastFunctionKey = 135;
constexpr int kFirstNumpadDigit = 96;

}  // namespace

std::vector<uint32_t> KeysymsForVirtualKey(int virtualKey) {
  if (virtualKey >= '0' && virtualKey <= '9') return {static_cast<uint32_t>(virtualKey)};
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    return {static_cast<uint32_t>(XK_a + (virtualKey - 'A'))};
  }
  if (virtualKey >= kFirstNumpadDigit && virtualKey < kFirstNumpadDigit + 10) {
    return {static_cast<uint32_t>(XK_KP_0 + (virtualKey - kFirstNumpadDigit))};
  }
  if (virtualKey >= kFirstFunctionKey && virtualKey <= kLastFunctionKey) {
    return {static_cast<uint32_t>(XK_F1 + (virtualKey - kFirstFunctionKey))};
  }
  for (const VirtualKey& key : Table()) {
    if (key.code == virtualKey) return key.keysyms;
  }
  return {};
}

int VirtualKeyForKeysym(uint32_t keysym) {
  if (keysym >= '0' && keysym <= '9') return static_cast<int>(keysym);
  if (keysym >= XK_a && keysym <= XK_z) return 'A' + static_cast<int>(keysym - XK_a);
  if (keysym >= XK_A && keysym <= XK_Z) return static_cast<int>(keysym);
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
    return kFirstNumpadDigit + static_cast<int>(keysym - XK_KP_0);
  if (keysym >= XK_F1 && keysym <= XK_F1 + (kLastFunctionKey - kFirstFunctionKey)) {
    return kFirstFunctionKey + static_cast<int>(keysym - XK_F1);
  }
  // From the end: the sided codes of Shift, Ctrl and Alt and the print key (44)
  // come after the codes that share their keysyms.
  const std::vector<VirtualKey>& table = Table();
  for (auto key = table.rbegin(); key != table.rend(); ++key) {
    for (uint32_t candidate : key->keysyms) {
      if (candidate == keysym) return key->code;
    }
  }
  return 0;
}

}  // namespace qz
