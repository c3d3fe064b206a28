// Element tags: the ID before the first character 255 and the option text after
// it; the options the script window reads from that text.
#include "windows/view/split_tag.h"

#include <gtest/gtest.h>

#include <string>

namespace qz {
namespace {

struct TagCase {
  std::string tag;
  std::string id;
  std::string rest;
};

TEST(SplitTag, GivesIdAndOptionText) {
  const TagCase cases[] = {
      {"OK", "OK", ""},
      {"", "", ""},
      {"\xFF", "", ""},
      {"\xFF\xFF", "", "\xFF"},
      {"Name\xFFZ\xFFM", "Name", "Z\xFFM"},
      {"\xC4rger\xFF"
       "N",
       "\xC4rger", "N"},
      {"Menu|3", "Menu|3", ""},
      {"P\xFF"
       "FRahmen",
       "P", "FRahmen"},
  };
  for (const TagCase& c : cases) {
    std::string rest = "old";
    EXPECT_EQ(SplitTag(c.tag, rest), c.id) << c.tag;
    EXPECT_EQ(rest, c.rest) << c.tag;
  }
}

TEST(SplitTag, OptionsAreReadWithCaseFromTheOptionTextOnly) {
  EXPECT_TRUE(TagHasOption("Name\xFFZ\xFFM", 'M'));
  EXPECT_TRUE(TagHasOption("Name\xFFZ\xFFM", 'Z'));
  EXPECT_FALSE(TagHasOption("Name\xFFz", 'Z'));
  EXPECT_FALSE(TagHasOption("MZN", 'M'));
  EXPECT_FALSE(TagHasOption("\xFF", 'M'));
}

}  // namespace
}  // namespace qz
