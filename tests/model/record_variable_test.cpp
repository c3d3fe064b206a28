// Record variables: definitions, the type table, packing byte by byte (the
// address width included), unpacking short texts and the list form.
#include "model/variables/record_variable.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/text/number.h"

namespace qz {
namespace {

class RecordVariable : public ::testing::Test {
 protected:
  void SetUp() override { SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void TearDown() override { SetDefaultLocale(previousLocale_); }

  static clStruct Defined(const std::string& definition) {
    clStruct record(StrToNumber);
    record.SetDefinition(definition);
    return record;
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  QLocale previousLocale_;
};

const char16_t* TextAt(const std::string& packed, size_t offset) {
  uintptr_t address = 0;
  std::memcpy(&address, packed.data() + offset, sizeof(address));
  return reinterpret_cast<const char16_t*>(address);
}

TEST_F(RecordVariable, DefinitionsGiveNamesLengthsAndDefaults) {
  struct Case {
    std::string definition;
    std::string list;  // the values joined with "|"
    size_t fields;
  };
  for (const Case& c : std::vector<Case>{
           {"a&=5;b%;c!=65;d(4)=xy;e", "5||65|xy|", 5},
           {"a=\"x;y\";b", "x;y|", 2},
           {"\"a=1;b=2\";c=3", "1;b=2|3", 2},  // a quoted segment keeps its ";"
           {"a=1;;b=2;c=3", "1|2;c=3", 2},  // two ";" end the list: the rest is one field
           {"", "", 1},                   // one unnamed field
           {"x&=abc;y!=300;z%=-1.5", "||-2", 3},
           {"f(3)=abcdef", "abc", 1},
       }) {
    const clStruct record = Defined(c.definition);
    EXPECT_EQ(record.List("|"), c.list) << c.definition;
    EXPECT_EQ(record.FieldCount(), c.fields) << c.definition;
  }

  std::string many;
  for (int i = 0; i < 1200; ++i) many += "f" + std::to_string(i) + "!=1;";
  EXPECT_EQ(Defined(many).FieldCount(), clStruct::kMaxFields);
}

TEST_F(RecordVariable, FieldsByNameWithTypeCharacterAndByPosition) {
  clStruct record = Defined("Zahl&;b%;c!;d(4);e");
  struct Case {
    std::string field;
    std::string value;
    std::string stored;
  };
  for (const Case& c : std::vector<Case>{
           {"ZAHL&", "2.5", "2"},  {"zahl&", "3.5", "4"},    {"Zahl&", "x", "4"},
           {"b%", "2.7", "2"},     {"b%", "-2.5", "-3"},     {"b%", "70000", "70000"},
           {"c!", "65", "65"},     {"c!", "300", "65"},      {"c!", "-1", "65"},
           {"d", "abcdef", "abcd"}, {"d", "ab", "ab"},        {"e", "frei", "frei"},
       }) {
    record.SetValue(c.field, c.value);
    EXPECT_EQ(record.GetValue(c.field), c.stored) << c.field << " = " << c.value;
  }
  EXPECT_EQ(record.GetValue("Zahl"), "");
  record.SetValueI(5, "fuenf");
  record.SetValueI(6, "nichts");
  EXPECT_EQ(record.GetValueI(5), "fuenf");
  EXPECT_EQ(record.GetValueI(0), "");
  EXPECT_EQ(record.GetValueI(6), "");
}

TEST_F(RecordVariable, PacksByteExactWithANativeAddressPerTextField) {
  clStruct record = Defined("a&=5;b%;c!=65;d(4)=xy;e;f=Text");
  const std::optional<std::string> packed = record.Binary();
  ASSERT_TRUE(packed);
  const size_t address = clStruct::kAddressSize;
  EXPECT_EQ(address, sizeof(void*));
  ASSERT_EQ(packed->size(), 4 + 2 + 1 + 4 + 2 * address);
  EXPECT_EQ(packed->substr(0, 11), std::string("\x05\0\0\0\0\0Axy\0\0", 11));
  EXPECT_EQ(TextAt(*packed, 11), nullptr);  // e was never set
  EXPECT_EQ(std::u16string(TextAt(*packed, 11 + address)), u"Text");

  record.SetValue("a&", "-2");
  record.SetValue("b%", "-300");
  record.SetValue("f", "\xC4rger");  // Windows-1252: Ä
  const std::optional<std::string> again = record.Binary();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->substr(0, 6), std::string("\xFE\xFF\xFF\xFF\xD4\xFE", 6));
  EXPECT_EQ(std::u16string(TextAt(*again, 11 + address)), u"\u00C4rger");
  // What was handed out before stays readable while the record lives.
  EXPECT_EQ(std::u16string(TextAt(*packed, 11 + address)), u"Text");

  record.SetValue("b%", "70000");
  EXPECT_FALSE(record.Binary());
  EXPECT_FALSE(record.Binary(false));
}

TEST_F(RecordVariable, UnpacksUntilANumericFieldIsNoLongerCovered) {
  struct Case {
    std::string definition;
    std::string packed;
    std::string list;
  };
  const std::string text = "t";
  for (const Case& c : std::vector<Case>{
           {"a&=7;b&=8", std::string("\x01\x02\0\0\xFF", 5), "513|8"},
           {"a&;b%;c!;d(3)", std::string("\xFF\xFF\xFF\xFF\x00\x80\xC8xyz", 10), "-1|-32768|200|xyz"},
           {"a!=1;b!=2", std::string("\x09", 1), "9|2"},
           {"a(4)=qq;b&=3", "ab", "ab|3"},
           {"a%=1;b!=2", "", "1|2"},
           {"a=" + text + ";b!=2", std::string(clStruct::kAddressSize, 'x') + "\x05", "t|5"},
       }) {
    clStruct record = Defined(c.definition);
    record.Binary(std::string_view(c.packed));
    EXPECT_EQ(record.List("|"), c.list) << c.definition;
  }
}

TEST_F(RecordVariable, FixedLengthsBeyondTheCapFailTheDefinition) {
  clStruct record = Defined("a!=1");
  for (const char* definition : {"d(1e9)", "d(-1)", "x;d(20000000)"}) {
    EXPECT_THROW(record.SetDefinition(definition), std::exception) << definition;
    EXPECT_EQ(record.List("|"), "1") << definition;
  }
  record.SetDefinition("d(16777216)=z");
  EXPECT_EQ(record.Binary(false)->size(), 16777216u);
}

TEST_F(RecordVariable, ListsResetTheRecordBeforeFillingIt) {
  clStruct record = Defined("a=x;b=y;c=z");
  record.SetValue("c", "neu");
  record.List("|", "1|2");
  EXPECT_EQ(record.List(","), "1,2,z");
  record.List("|", "1|2|3|4");
  EXPECT_EQ(record.List("\r\n"), "1\r\n2\r\n3");

  clStruct fresh(StrToNumber);
  EXPECT_EQ(fresh.List("|"), "");
  fresh.Reset();
  EXPECT_EQ(fresh.FieldCount(), 1u);
}

}  // namespace
}  // namespace qz
