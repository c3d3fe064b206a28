// clVariablen: entries by key and by position, the spelling a key keeps, the key
// lookup after deletions and renamings, and the limit of 32767 entries.
#include "model/variables/array_variable.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <string>

#include "platform/fault.h"
#include "platform/runtime.h"
#include "platform/text/number.h"

namespace qz {
namespace {

class ArrayVariable : public ::testing::Test {
 protected:
  void SetUp() override { SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void TearDown() override { SetDefaultLocale(previousLocale_); }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  QLocale previousLocale_;
};

TEST_F(ArrayVariable, NumbersArePositionsAndOtherKeysNames) {
  clVariablen array;
  EXPECT_EQ(array.GetValue("1"), "");
  EXPECT_EQ(array.List(), "");
  array.SetValue("APFEL", "3");
  array.SetValue("BIRNE", "5");
  const struct {
    const char* key;
    const char* value;
  } reads[] = {
      {"2", "5"},   {" 1 ", "3"},    {"1.5", "5"}, {"2.5", "5"},   {"0.5", ""},
      {"&H2", "5"}, {"3", ""},       {"-1", ""},   {"birne", "5"}, {"Apfel", "3"},
      {"2A", ""},   {"KIRSCHE", ""}, {"", ""},
  };
  for (const auto& r : reads) EXPECT_EQ(array.GetValue(r.key), r.value) << r.key;
  EXPECT_EQ(array.VarName(2), "BIRNE");
  EXPECT_EQ(array.VarName(0), "");
  EXPECT_EQ(array.VarName(3), "");
  EXPECT_TRUE(array.KeyExists("apfel"));
  EXPECT_TRUE(array.KeyExists("2"));
  EXPECT_FALSE(array.KeyExists("3"));

  // Writing by position gives the entry the number as its key; a position
  // beyond the array appends an entry that only its position reaches.
  array.SetValue("1", "7");
  array.SetValue("9", "x");
  array.SetValue("birne", "6");
  EXPECT_EQ(array.List(), "1=7\r\nbirne=6\r\n9=x");
  EXPECT_EQ(array.GetValue("9"), "");
  EXPECT_EQ(array.GetValue("3"), "x");
  EXPECT_EQ(array.GetValue("APFEL"), "");
  EXPECT_EQ(array.ArrayCount(), 3);
}

TEST_F(ArrayVariable, KeysAreFoundAfterDeletionsAndRenamings) {
  clVariablen array;
  for (const char* key : {"a", "b", "c", "d"}) array.SetValue(key, std::string(key) + "!");
  array.DeleteValue("B");
  EXPECT_EQ(array.GetValue("c"), "c!");
  array.DeleteValue("1");
  array.DeleteValue("fehlt");
  array.DeleteAt(0);
  array.DeleteAt(3);
  EXPECT_EQ(array.List(), "c=c!\r\nd=d!");
  array.SetValue("C", "neu");
  EXPECT_EQ(array.List(), "C=neu\r\nd=d!");

  // Two equal keys: the first wins; renaming the first uncovers the second.
  array.SetItemKey(2, "c");
  EXPECT_EQ(array.GetValue("c"), "neu");
  array.SetItemKey(1, "e");
  EXPECT_EQ(array.GetValue("c"), "d!");
  array.SetItemValue(2, "zwei");
  array.SetItemValue(5, "nichts");
  array.SetItemKey(-1, "nichts");
  EXPECT_EQ(array.List(), "e=neu\r\nc=zwei");
  array.ClearArray();
  EXPECT_EQ(array.ArrayCount(), 0);
  EXPECT_EQ(array.GetValue("c"), "");
  array.SetValue("c", "wieder");
  EXPECT_EQ(array.GetValue("C"), "wieder");
}

TEST_F(ArrayVariable, The32768thEntryOverflowsAndChangesNothing) {
  clVariablen array;
  for (int i = 1; i <= clVariablen::kMaxEntries; ++i) array.SetValue("k" + std::to_string(i), "v");
  EXPECT_EQ(array.ArrayCount(), 32767);
  try {
    array.SetValue("neu", "v");
    ADD_FAILURE() << "no overflow";
  } catch (const ScriptFault& fault) {
    EXPECT_EQ(fault.Number(), err::kOverflow);
  }
  EXPECT_EQ(array.ArrayCount(), 32767);
  EXPECT_FALSE(array.KeyExists("neu"));
  // Existing entries can still be written, by key and by position.
  array.SetValue("K32767", "w");
  array.SetValue("1", "w");
  EXPECT_EQ(array.GetValue("32767"), "w");
  EXPECT_EQ(array.VarName(1), "1");
  EXPECT_EQ(array.Serialized().substr(0, 9), "QzOV17FFF");
}

}  // namespace
}  // namespace qz
