// Moving and comparing short texts inline: every size up to past the inline
// ones, places that overlap either way, and texts that differ anywhere.
#include "platform/text/short_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

namespace qz {
namespace {

// Distinct characters, so a character moved to a wrong place shows.
std::string Pattern(size_t size) {
  std::string text(size, ' ');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('A' + i % 58);
  return text;
}

TEST(ShortText, MovesAsMemmoveDoesWhereverThePlacesLie) {
  constexpr size_t kRoom = 64;
  // Where the text starts and where it goes in one room: apart, and
  // overlapping with the place before or behind the text.
  const struct {
    size_t from;
    size_t to;
  } places[] = {{0, 32}, {32, 0}, {8, 8}, {8, 7}, {8, 9}, {8, 5}, {8, 12}, {20, 3}, {3, 20}};
  for (size_t size = 0; size <= 24; ++size) {
    for (const auto& place : places) {
      SCOPED_TRACE(::testing::Message() << "size " << size << " from " << place.from << " to "
                                      << place.to);
      std::string expected = Pattern(kRoom);
      std::string moved = expected;
      std::memmove(expected.data() + place.to, expected.data() + place.from, size);
      MoveText(moved.data() + place.to, moved.data() + place.from, size);
      EXPECT_EQ(moved, expected);
    }
  }
}

TEST(ShortText, TextsAreTheSameOnlyCharacterForCharacter) {
  for (size_t size = 0; size <= 24; ++size) {
    SCOPED_TRACE(size);
    const std::string text = Pattern(size);
    std::string copy = text;
    EXPECT_TRUE(SameText(text, copy));
    // A text one longer or shorter is another, though it starts alike.
    EXPECT_FALSE(SameText(text, Pattern(size + 1)));
    EXPECT_FALSE(SameText(Pattern(size + 1), text));
    // One character changed anywhere, also a case or the top bit only.
    for (size_t at = 0; at < size; ++at) {
      for (const char changed : {static_cast<char>(text[at] ^ 0x20), static_cast<char>(0x80)}) {
        copy = text;
        copy[at] = changed;
        EXPECT_FALSE(SameText(text, copy)) << "at " << at;
        EXPECT_FALSE(SameText(copy, text)) << "at " << at;
      }
    }
  }
  // Views into one text compare by what they show.
  const std::string twice = "abcdefghijabcdefghij";
  EXPECT_TRUE(SameText(std::string_view(twice).substr(0, 10), std::string_view(twice).substr(10)));
  EXPECT_FALSE(SameText(std::string_view(twice).substr(0, 10), std::string_view(twice).substr(1, 10)));
}

}  // namespace
}  // namespace qz
