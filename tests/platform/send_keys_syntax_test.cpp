// The key-sending syntax: characters, modifiers and groups, braced key names with
// repeats, literal special characters, line breaks, and texts that break it.
#include "platform/x11/send_keys_syntax.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz {
namespace {

using Strokes = std::vector<KeyStroke>;

constexpr uint8_t kShift = keymod::kShift;
constexpr uint8_t kCtrl = keymod::kCtrl;
constexpr uint8_t kAlt = keymod::kAlt;

TEST(SendKeysSyntax, ReadsKeysWithTheirModifiers) {
  struct Case {
    std::string text;
    Strokes strokes;
  };
  const Case cases[] = {
      {"aB", {{'a', 0}, {'B', 0}}},
      {"+a", {{'a', kShift}}},
      {"^%x", {{'x', kCtrl | kAlt}}},
      {"+ab", {{'a', kShift}, {'b', 0}}},
      {"^(ab)c", {{'a', kCtrl}, {'b', kCtrl}, {'c', 0}}},
      {"+(a^b)", {{'a', kShift}, {'b', kShift | kCtrl}}},
      {"~", {{XK_Return, 0}}},
      {"{ENTER}{tab}{Esc}", {{XK_Return, 0}, {XK_Tab, 0}, {XK_Escape, 0}}},
      {"{F1}{F12}{f24}", {{XK_F1, 0}, {XK_F12, 0}, {XK_F24, 0}}},
      {"{LEFT 3}", {{XK_Left, 0}, {XK_Left, 0}, {XK_Left, 0}}},
      {"{x 2}", {{'x', 0}, {'x', 0}}},
      {"{a 0}", {}},
      {"+{HOME}", {{XK_Home, kShift}}},
      {"{+}{^}{%}{~}{(}{)}{{}{}}",
       {{'+', 0}, {'^', 0}, {'%', 0}, {'~', 0}, {'(', 0}, {')', 0}, {'{', 0}, {'}', 0}}},
      {"a\r\nb\nc\td",
       {{'a', 0}, {XK_Return, 0}, {'b', 0}, {XK_Return, 0}, {'c', 0}, {XK_Tab, 0}, {'d', 0}}},
      {"\xE4\xDF", {{XK_adiaeresis, 0}, {XK_ssharp, 0}}},
      {"\x80", {{XK_EuroSign, 0}}},
      {"\x9C", {{0x01000153, 0}}},  // the œ of Windows-1252 as its Unicode keysym
      {"", {}},
  };
  for (const Case& c : cases) {
    const std::optional<Strokes> strokes = ParseSendKeys(c.text);
    ASSERT_TRUE(strokes) << c.text;
    EXPECT_EQ(*strokes, c.strokes) << c.text;
  }
}

TEST(SendKeysSyntax, RefusesTextsThatBreakIt) {
  for (const char* text : {"{NICHTDA}", "{ENTER", "}", "(ab", "ab)", "+", "^(a)+", "{LEFT x}",
                           "{LEFT 1001}", "{LEFT -1}", "{F0}", "{F25}", "{}", "+)"}) {
    EXPECT_FALSE(ParseSendKeys(text)) << text;
  }
}

}  // namespace
}  // namespace qz
