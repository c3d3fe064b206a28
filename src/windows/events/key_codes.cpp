#include "windows/events/key_codes.h"

#include <utility>

namespace qz {
namespace {

// Keys whose code is not their ASCII code, one row each.
constexpr std::pair<int, int> kKeyTable[] = {
    {Qt::Key_Backspace, vk::kBack},
    {Qt::Key_Tab, vk::kTab},
    {Qt::Key_Backtab, vk::kTab},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, vk::kReturn},
    {Qt::Key_Enter, vk::kReturn},
    {Qt::Key_Shift, vk::kShift},
    {Qt::Key_Control, vk::kControl},
    {Qt::Key_Alt, vk::kMenu},
    {Qt::Key_AltGr, vk::kMenu},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, vk::kEscape},
    {Qt::Key_Space, vk::kSpace},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, vk::kLeft},
    {Qt::Key_Up, vk::kUp},
    {Qt::Key_Right, vk::kRight},
    {Qt::Key_Down, vk::kDown},
    {Qt::Key_Select, 41},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47},
    {Qt::Key_Meta, 91},
    {Qt::Key_Super_L, 91},
    {Qt::Key_Super_R, 92},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    // The German layout: ü, the plus key, comma, minus, period, #, ö, ß, ^, ´,
    // ä and the key with < and >.
    {Qt::Key_Udiaeresis, 186},
    {Qt::Key_Plus, 187},
    {Qt::Key_Asterisk, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_NumberSign, 191},
    {Qt::Key_Apostrophe, 191},
    {Qt::Key_Odiaeresis, 192},
    {Qt::Key_ssharp, 219},
    {Qt::Key_Question, 219},
    {Qt::Key_AsciiCircum, 220},
    {Qt::Key_Dead_Circumflex, 220},
    {Qt::Key_degree, 220},
    {Qt::Key_acute, 221},
    {Qt::Key_Dead_Acute, 221},
    {Qt::Key_Dead_Grave, 221},
    {Qt::Key_Adiaeresis, 222},
    {Qt::Key_Less, 226},
    {Qt::Key_Greater, 226},
    {Qt::Key_Bar, 226},
    {Qt::Key_Semicolon, 188},
    {Qt::Key_Colon, 190},
    {Qt::Key_Underscore, 189},
};

// The keys of the number pad that Qt reports by what they type.
int KeypadCode(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Asterisk:
      return 106;
    case Qt::Key_Plus:
      return 107;
    case Qt::Key_Minus:
      return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
      return 110;
    case Qt::Key_Slash:
      return 111;
    default:
      return 0;
  }
}

}  // namespace

int VirtualKeyCode(int qtKey, bool keypad) {
  if (keypad) {
    if (const int code = KeypadCode(qtKey)) return code;
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // 65-90 as in ASCII
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;  // 48-57
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vk::kF1 + (qtKey - Qt::Key_F1);
  // With Shift held a digit key reports its sign (German layout); the key is
  // still the digit's.
  switch (qtKey) {
    case Qt::Key_Exclam:
      return '1';
    case Qt::Key_QuoteDbl:
      return '2';
    case Qt::Key_section:
      return '3';
    case Qt::Key_Dollar:
      return '4';
    case Qt::Key_Percent:
      return '5';
    case Qt::Key_Ampersand:
      return '6';
    case Qt::Key_Slash:
      return '7';
    case Qt::Key_ParenLeft:
      return '8';
    case Qt::Key_ParenRight:
      return '9';
    case Qt::Key_Equal:
      return '0';
    default:
      break;
  }
  for (const auto& [key, code] : kKeyTable) {
    if (key == qtKey) return code;
  }
  return 0;
}

int ShiftState(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= 1;
  if (modifiers & Qt::ControlModifier) shift |= 2;
  if (modifiers & Qt::AltModifier) shift |= 4;
  return shift;
}

}  // namespace qz
