// The STRUKTUR category as scripts reach it: definitions, fields by name and by
// position, the packed form and its length, lists, reset, and reads that make
// nothing.
#include "sysvars/data/struct_category.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <string>
#include <vector>

#include "core/substitution/substitution.h"
#include "model/script/script_state.h"
#include "model/variables/record_variable.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "support/category_fixture.h"
#include "sysvars/register_sysvars.h"

namespace qz {
namespace {

class StructCategory : public test::CategoryTest {};

using test::ReadCase;

TEST_F(StructCategory, ReadingAMissingRecordMakesNothing) {
  ExpectReads({{"[Qz.STRUKTUR(x).a]", ""}, {"[Qz.STRUKTUR(x)._L\xC4NGE]", ""}});
  EXPECT_TRUE(Vars().Records().empty());
  Write("STRUKTUR(x)._RESET", "");
  EXPECT_EQ((*Vars().Records().Find("X"))->FieldCount(), 1u);  // one unnamed field
}

TEST_F(StructCategory, DefinitionFieldsAndPackedForm) {
  Write("STRUKTUR(p)._AUFBAU", "a&=5;b%;c!=65;d(2*2)=xy;e");
  const std::string address = std::to_string(clStruct::kAddressSize);
  ExpectReads({
      {"[Qz.STRUKTUR(p).A&]", "5"},
      {"[Qz.STRUKTUR(p).a]", ""},
      {"[Qz.STRUKTUR(p).c!]", "65"},
      {"[Qz.STRUKTUR(p)._WERT(4)]", "xy"},
      {"[Qz.STRUKTUR(p)._WERT(1+3)]", ""},  // no number: a name
      {"[Qz.STRUKTUR(p)._WERT(D)]", "xy"},
      {"[Qz.STRUKTUR(p)._LISTE(|)]", "5||65|xy|"},
      {"[Qz.STRUKTUR(p)._LISTE]", "5\r\n\r\n65\r\nxy\r\n"},
      {"[Qz.STRUKTUR(p)._L\xC4NGE]", std::to_string(11 + clStruct::kAddressSize)},
      {"[Qz.STRUKTUR(p)._UNBEKANNT]", ""},
  });
  const std::string packed = Read("[Qz.STRUKTUR(p)._DATEN]");
  ASSERT_EQ(packed.size(), 11 + clStruct::kAddressSize);
  EXPECT_EQ(packed.substr(0, 11), std::string("\x05\0\0\0\0\0Axy\0\0", 11));

  Write("STRUKTUR(p).B%", "70000");
  ExpectReads({{"[Qz.STRUKTUR(p)._DATEN]", ""}, {"[Qz.STRUKTUR(p)._L\xC4NGE]", ""}});
  Write("STRUKTUR(p)._RESET", "egal");
  ExpectReads({{"[Qz.STRUKTUR(p)._LISTE(,)]", "5,,65,xy,"}});
}

TEST_F(StructCategory, WritesByKeyPositionListAndPackedText) {
  Write("STRUKTUR._AUFBAU", "a&;b!=2;c=drei");
  Write("STRUKTUR._WERT(1)", "7");
  Write("STRUKTUR._WERT(C)", "neu");
  Write("STRUKTUR.B!", "300");  // no byte: unchanged
  ExpectReads({{"[Qz.STRUKTUR()._LISTE(|)]", "7|2|neu"}});

  Write("STRUKTUR._LISTE(|)", "1|9");
  ExpectReads({{"[Qz.STRUKTUR._LISTE(|)]", "1|9|drei"}});

  Write("STRUKTUR._DATEN", std::string("\x10\0\0\0\x2A", 5));
  ExpectReads({{"[Qz.STRUKTUR._LISTE(|)]", "16|42|drei"}});
  Write("STRUKTUR._DATEN", std::string("\x01\0", 2));  // too short for a&: nothing
  ExpectReads({{"[Qz.STRUKTUR._LISTE(|)]", "16|42|drei"}});

  Write("STRUKTUR._AUFBAU", "d(1e9)");  // beyond the cap: the record stays
  ExpectReads({{"[Qz.STRUKTUR._LISTE(|)]", "16|42|drei"}});
}

}  // namespace
}  // namespace qz
