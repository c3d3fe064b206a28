// The classic virtual-key codes of Qt's keys: letters, digits, function keys,
// Enter, Esc, the arrows, the German umlauts and the number pad; and the shift
// state of the key and mouse events.
#include "windows/events/key_codes.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(KeyCodes, LettersDigitsAndFunctionKeysKeepTheirClassicCodes) {
  for (int letter = 0; letter < 26; ++letter) {
    EXPECT_EQ(VirtualKeyCode(Qt::Key_A + letter), 'A' + letter);
  }
  for (int digit = 0; digit < 10; ++digit) {
    EXPECT_EQ(VirtualKeyCode(Qt::Key_0 + digit), '0' + digit);
    EXPECT_EQ(VirtualKeyCode(Qt::Key_0 + digit, true), 96 + digit) << "number pad";
  }
  for (int f = 0; f < 12; ++f) EXPECT_EQ(VirtualKeyCode(Qt::Key_F1 + f), 112 + f);
}

TEST(KeyCodes, SpecialKeysUmlautsAndShiftedSignsMapToTheirKeys) {
  const struct {
    int qtKey;
    int code;
  } cases[] = {
      {Qt::Key_Return, 13},      {Qt::Key_Enter, 13},       {Qt::Key_Escape, 27},
      {Qt::Key_Left, 37},        {Qt::Key_Up, 38},          {Qt::Key_Right, 39},
      {Qt::Key_Down, 40},        {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},
      {Qt::Key_Space, 32},       {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},
      {Qt::Key_Alt, 18},         {Qt::Key_Delete, 46},      {Qt::Key_Insert, 45},
      {Qt::Key_Home, 36},        {Qt::Key_End, 35},         {Qt::Key_PageUp, 33},
      {Qt::Key_PageDown, 34},    {Qt::Key_Adiaeresis, 222}, {Qt::Key_Odiaeresis, 192},
      {Qt::Key_Udiaeresis, 186}, {Qt::Key_ssharp, 219},     {Qt::Key_Plus, 187},
      {Qt::Key_Minus, 189},      {Qt::Key_Comma, 188},      {Qt::Key_Period, 190},
      {Qt::Key_Exclam, '1'},     {Qt::Key_Slash, '7'},      {Qt::Key_Equal, '0'},
      {Qt::Key_unknown, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyCode(c.qtKey), c.code) << std::hex << c.qtKey;
}

TEST(KeyCodes, ShiftStateAddsShiftCtrlAndAlt) {
  EXPECT_EQ(ShiftState(Qt::NoModifier), 0);
  EXPECT_EQ(ShiftState(Qt::ShiftModifier), 1);
  EXPECT_EQ(ShiftState(Qt::ControlModifier), 2);
  EXPECT_EQ(ShiftState(Qt::AltModifier), 4);
  EXPECT_EQ(ShiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
  EXPECT_EQ(ShiftState(Qt::KeypadModifier | Qt::MetaModifier), 0);
}

}  // namespace
}  // namespace qz
