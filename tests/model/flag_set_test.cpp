// Flag sets: the packed layout, growth on access, the index cap and counting.
#include "model/variables/flag_set.h"

#include <gtest/gtest.h>

#include <string>

namespace qz {
namespace {

TEST(FlagSet, PacksEightFlagsPerCharacterLowBitFirst) {
  clFlags flags;
  EXPECT_EQ(flags.Flags(), std::string(1, '\0'));
  EXPECT_EQ(flags.Count(), 8);
  flags.Flag(0, true);
  EXPECT_EQ(flags.Flags(), "\x01");
  flags.Flag(7, true);
  EXPECT_EQ(flags.Flags(), "\x81");
  flags.Flag(8, true);
  EXPECT_EQ(flags.Flags(), std::string("\x81\x01", 2));
  EXPECT_EQ(flags.Count(), 16);
  flags.Flag(0, false);
  EXPECT_EQ(flags.Flags(), std::string("\x80\x01", 2));
  EXPECT_TRUE(flags.Flag(7));
  EXPECT_FALSE(flags.Flag(6));
}

TEST(FlagSet, AccessGrowsUpToTheCapAndNoFurther) {
  struct Case {
    int32_t index;
    bool readable;
    int32_t countAfter;
  };
  for (const Case& c : {Case{20, true, 24}, Case{100000, true, 100008}, Case{100001, false, 8},
                        Case{-1, false, 8}, Case{-100, false, 8}}) {
    clFlags read;
    EXPECT_FALSE(read.Flag(c.index)) << c.index;
    EXPECT_EQ(read.Count(), c.countAfter) << c.index;
    clFlags written;
    written.Flag(c.index, true);
    EXPECT_EQ(written.Flag(c.index), c.readable) << c.index;
    EXPECT_EQ(written.CountSet(), c.readable ? 1 : 0) << c.index;
  }
}

TEST(FlagSet, CountSetLeavesTheSetAndAnEmptyTextGrowsAgain) {
  clFlags flags;
  for (int32_t index : {1, 3, 30}) flags.Flag(index, true);
  EXPECT_EQ(flags.CountSet(), 3);
  EXPECT_EQ(flags.CountSet(), 3);
  EXPECT_EQ(flags.Count(), 32);

  const std::string saved = flags.Flags();
  flags.Flags("");
  EXPECT_EQ(flags.Count(), 0);
  EXPECT_FALSE(flags.Flag(3));
  EXPECT_EQ(flags.Count(), 8);
  flags.Flags(saved);
  EXPECT_TRUE(flags.Flag(30));
  EXPECT_EQ(flags.CountSet(), 3);
}

}  // namespace
}  // namespace qz
