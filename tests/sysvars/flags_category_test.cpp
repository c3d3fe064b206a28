// The FLAGS category as scripts reach it: the keys, indices as expressions and
// as the key itself, growth, the cap, negative indices and the packed text
// written back.
#include "sysvars/data/flags_category.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <string>
#include <vector>

#include "core/substitution/substitution.h"
#include "model/script/script_state.h"
#include "model/variables/flag_set.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "support/category_fixture.h"
#include "sysvars/register_sysvars.h"

namespace qz {
namespace {

class FlagsCategory : public test::CategoryTest {};

using test::ReadCase;

TEST_F(FlagsCategory, NewSetAndGrowth) {
  ExpectReads({
      {"[Qz.FLAGS(a).ANZAHL]", "8"},
      {"[Qz.FLAGS(a).ANZAHLGESETZT]", "0"},
      {"[Qz.FLAGS(a).FLAG(20)]", "0"},
      {"[Qz.FLAGS(a).ANZAHL]", "24"},
  });
  EXPECT_EQ(Vars().FlagSets().size(), 1u);  // the reader makes the set
  EXPECT_EQ((*Vars().FlagSets().Find("A"))->Flags(), std::string(3, '\0'));

  Write("FLAGS.FLAG(0)", "1");
  Write("FLAGS().7", "1");
  EXPECT_EQ((*Vars().FlagSets().Find("Std_ID"))->Flags(), "\x81");
  Write("FLAGS.FLAG(4+4)", "1");
  ExpectReads({
      {"[Qz.FLAGS.ANZAHL]", "16"},
      {"[Qz.FLAGS.ANZAHLGESETZT]", "3"},
      {"[Qz.FLAGS.ANZAHLGESETZT]", "3"},
      {"[Qz.FLAGS.ANZAHL]", "16"},
      {"[Qz.FLAGS.8]", "1"},
      {"[Qz.FLAGS.FLAG(2*4)]", "1"},
      {"[Qz.FLAGS.FLAG(7.6)]", "1"},  // rounded to 8
      {"[Qz.FLAGS.1]", "0"},
  });
}

TEST_F(FlagsCategory, ValuesIndicesAndTheCap) {
  struct WriteCase {
    std::string value;
    std::string reads;
  };
  for (const WriteCase& c : std::vector<WriteCase>{
           {"2", "1"}, {"-1", "1"}, {"0", "0"}, {"", "0"}, {"1+1", "1"}}) {
    Write("FLAGS(w).FLAG(3)", "1");
    Write("FLAGS(w).FLAG(3)", c.value);
    EXPECT_EQ(Read("[Qz.FLAGS(w).FLAG(3)]"), c.reads) << c.value;
  }

  Write("FLAGS(c).FLAG(100000)", "1");
  Write("FLAGS(c).FLAG(100001)", "1");
  Write("FLAGS(c).FLAG(-3)", "1");
  Write("FLAGS(c).FLAG(1e12)", "1");
  ExpectReads({
      {"[Qz.FLAGS(c).ANZAHL]", "100008"},
      {"[Qz.FLAGS(c).ANZAHLGESETZT]", "1"},
      {"[Qz.FLAGS(c).FLAG(100000)]", "1"},
      {"[Qz.FLAGS(c).FLAG(100001)]", "0"},
      {"[Qz.FLAGS(c).ANZAHL]", "100008"},
      {"[Qz.FLAGS(c).FLAG(-1)]", "0"},
      {"[Qz.FLAGS(c).FLAG(-7)]", "0"},
      {"[Qz.FLAGS(c).FLAG(-8)]", ""},
      {"[Qz.FLAGS(c).FLAG(abc)]", "0"},  // unreadable: flag 0
  });
}

TEST_F(FlagsCategory, ContentEraseAndRestore) {
  for (const char* index : {"1", "9", "30"}) Write(std::string("FLAGS(k).FLAG(") + index + ")", "1");
  const std::string packed = Read("[Qz.FLAGS(k).INHALT]");
  EXPECT_EQ(packed, std::string("\x02\x02\x00\x40", 4));

  Write("FLAGS(k).L\xD6SCHEN", "egal");
  ExpectReads({{"[Qz.FLAGS(k).ANZAHL]", "8"}, {"[Qz.FLAGS(k).ANZAHLGESETZT]", "0"}});

  Write("FLAGS(k).INHALT", packed);
  ExpectReads({
      {"[Qz.FLAGS(k).ANZAHL]", "32"},
      {"[Qz.FLAGS(k).FLAG(9)]", "1"},
      {"[Qz.FLAGS(k).FLAG(30)]", "1"},
      {"[Qz.FLAGS(k).ANZAHLGESETZT]", "3"},
  });
}

}  // namespace
}  // namespace qz
