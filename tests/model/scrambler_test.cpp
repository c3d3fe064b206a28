#include "model/codecs/scrambler.h"

#include <gtest/gtest.h>

#include <random>

#include "support/hex_bytes.h"

namespace qz {
namespace {

using testing::AllByteValues;
using testing::HexBytes;
using testing::RandomBytes;

std::string Scrambled(std::string line, bool rotate, std::string_view key, bool unmarked) {
  ScrambleLine(line, true, rotate, key, unmarked);
  return line;
}

std::string Unscrambled(std::string line, bool rotate, std::string_view key, bool unmarked) {
  ScrambleLine(line, false, rotate, key, unmarked);
  return line;
}

bool Changeable(int code) {
  return code >= scramble::kLowestChanged && code <= scramble::kHighestCode;
}

TEST(ScramblerConstants, EveryStageIsItsOwnInverseOnTheChangedCodes) {
  for (int16_t code = 32; code <= 255; ++code) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(Changeable(scramble::Reflect(code)));
    EXPECT_EQ(scramble::Reflect(scramble::Reflect(code)), code);
    EXPECT_TRUE(Changeable(scramble::Rotate(code)));
    EXPECT_EQ(scramble::Rotate(scramble::Rotate(code)), code);
    for (int keyCharacter = 0; keyCharacter < 256; ++keyCharacter) {
      const auto key = static_cast<uint8_t>(keyCharacter);
      EXPECT_TRUE(Changeable(scramble::ApplyKey(code, key)));
      EXPECT_EQ(scramble::ApplyKey(scramble::ApplyKey(code, key), key), code);
    }
  }
}

// Scripts already stored depend on these exact outputs.
TEST(Scrambler, KnownOutputs) {
  EXPECT_EQ(Scrambled("Quazor\tTest 1", true, "Schl", false),
            HexBytes("b3 6d 39 46 39 33 3e 09 53 46 4f 38 87 72"));
  EXPECT_EQ(Scrambled("Quazor\tTest 1", false, "", true),
            HexBytes("ce aa be a5 b0 ad 09 cb ba ac ab ff ee"));
}

TEST(Scrambler, MarkedFormWritesAndReadsItsMarker) {
  const std::string rotated = Scrambled("Wort", true, "key", false);
  ASSERT_EQ(rotated.size(), 5u);
  EXPECT_EQ(rotated[0], '\xB3');
  EXPECT_EQ(Unscrambled(rotated, false, "key", false), "Wort");  // the marker turns rotation on

  const std::string plain = Scrambled("Wort", false, "key", false);
  ASSERT_EQ(plain.size(), 5u);
  EXPECT_EQ(plain[0], '@');
  EXPECT_EQ(Unscrambled(plain, false, "key", false), "Wort");
  EXPECT_NE(Unscrambled(plain, true, "key", false), "Wort");  // "@" follows the caller

  std::string degree = rotated;
  degree[0] = '\xB0';
  EXPECT_EQ(Unscrambled(degree, false, "key", false), "Wort");
}

TEST(Scrambler, MarkedFormLeavesShortAndUnmarkedLinesAlone) {
  for (const bool scramble : {true, false}) {
    std::string shortLine = "\xB3xy";
    ScrambleLine(shortLine, scramble, true, "key", false);
    EXPECT_EQ(shortLine, "\xB3xy");
  }
  EXPECT_EQ(Unscrambled("1\tLabel", true, "key", false), "1\tLabel");
  EXPECT_EQ(Unscrambled("#Passwort", false, "", false), "#Passwort");
}

TEST(Scrambler, UnmarkedFormKeepsTheLength) {
  EXPECT_EQ(Scrambled("", false, "key", true), "");
  const std::string one = Scrambled("A", false, "key", true);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NE(one, "A");
  EXPECT_EQ(Unscrambled(one, false, "key", true), "A");
}

TEST(Scrambler, ControlCharactersStayAndDoNotAdvanceTheKey) {
  const std::string withTab = Scrambled("ab\tcd\r\nef", true, "Key", true);
  const std::string withoutTab = Scrambled("abcdef", true, "Key", true);
  EXPECT_EQ(withTab, withoutTab.substr(0, 2) + "\t" + withoutTab.substr(2, 2) + "\r\n" +
                         withoutTab.substr(4));
}

TEST(Scrambler, KeyIsUpperCasedAndCharactersWithoutMaskBitsChangeNothing) {
  const std::string text = "Mein Text mit \xE4 und \xDF";
  EXPECT_EQ(Scrambled(text, true, "gr\xFCn", true), Scrambled(text, true, "GR\xDCN", true));
  EXPECT_EQ(Scrambled(text, true, "@@", true), Scrambled(text, true, "", true));
  // The key step is skipped where it would make a control character.
  EXPECT_EQ(Scrambled("%", false, "%", true), Scrambled("%", false, "", true));
  EXPECT_NE(Scrambled("E", false, "%", true), Scrambled("E", false, "", true));
}

TEST(Scrambler, RoundTripsBinaryTextsWithoutMakingControlCharacters) {
  std::mt19937 random(5);
  std::vector<std::string> texts{AllByteValues()};
  for (size_t length = 4; length < 300; length += 37) texts.push_back(RandomBytes(random, length));
  const std::vector<std::string> keys{"", "r bvlam8w\xE4k!", RandomBytes(random, 9),
                                      std::string("\0@a", 3)};
  for (const std::string& text : texts) {
    for (const std::string& key : keys) {
      for (const bool rotate : {false, true}) {
        for (const bool unmarked : {false, true}) {
          const std::string scrambled = Scrambled(text, rotate, key, unmarked);
          const size_t first = unmarked ? 0 : 1;
          ASSERT_EQ(scrambled.size(), text.size() + first);
          for (size_t index = first; index < scrambled.size(); ++index) {
            const auto code = static_cast<uint8_t>(scrambled[index]);
            const auto before = static_cast<uint8_t>(text[index - first]);
            EXPECT_EQ(code < 32, before < 32);
            if (before < 32) {
              EXPECT_EQ(code, before);
            }
          }
          EXPECT_EQ(Unscrambled(scrambled, rotate, key, unmarked), text);
        }
      }
    }
  }
}

}  // namespace
}  // namespace qz
