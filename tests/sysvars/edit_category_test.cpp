// The BEARBEITE category reads the position and length the last text search
// found, as the text operation leaves them in the system state.
#include "sysvars/script/edit_category.h"

#include "core/state/sys_state.h"
#include "support/category_fixture.h"

namespace qz::test {
namespace {

using EditCategory = CategoryTest;

TEST_F(EditCategory, OffsetAndLengthOfTheLastMatch) {
  ExpectReads({{"[Qz.BEARBEITE.OFFSET]", "0"}, {"[Qz.BEARBEITE.L\xC4NGE]", "0"}});
  SysState().gEditOffset = 12;
  SysState().gEditLength = 3;
  ExpectReads({
      {"[Qz.BEARBEITE.OFFSET]", "12"},
      {"[Qz.BEARBEITE.offset]", "12"},
      {"[Qz.BEARBEITE.L\xC4NGE]", "3"},
      {"[Qz.BEARBEITE.l\xE4nge]", "3"},
      {"[Qz.BEARBEITE.XYZ]", ""},
  });
}

}  // namespace
}  // namespace qz::test
