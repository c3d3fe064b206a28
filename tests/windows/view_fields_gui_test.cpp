// The window's public fields by name: any case, each value read back as the
// field holds it, and values a field cannot take refused without a change.
#include <gtest/gtest.h>

#include <string>

#include "support/view_fixture.h"
#include "windows/view/view_fields.h"

namespace qz::test {
namespace {

class ViewFields : public ViewFixture {};

TEST_F(ViewFields, FieldsAreWrittenAndReadByNameInAnyCase) {
  const struct {
    std::string name;
    std::string value;
    std::string reads;  // "" when the field keeps its first value
  } cases[] = {
      {"AUSWAHL_X", "12,5", "12,5"},  // a text field takes the text as it is
      {"auswahl_y", "", ""},
      {"Auswahl_Breite", "-20", "-20"},
      {"AUSWAHL_H\xD6HE", "15", "15"},
      {"auswahl_h\xF6he", "7", "7"},
      {"AUSWAHL_STOPP", "1", "1"},
      {"Auswahl_Stopp", "2.5", "2"},  // whole numbers round half to even
      {"Auswahl_Stopp", "-3", "-3"},
      {"ENABLESELECTION", "1", "True"},
      {"EnableSelection", "0", "False"},
      {"enableselection", "true", "True"},
  };
  for (const auto& c : cases) {
    auto view = NewView({}, false);
    ASSERT_TRUE(WriteViewField(*view, c.name, c.value)) << c.name;
    std::string value;
    ASSERT_TRUE(ReadViewField(*view, c.name, value)) << c.name;
    EXPECT_EQ(value, c.reads) << c.name << " = " << c.value;
  }
}

TEST_F(ViewFields, AValueAFieldCannotTakeChangesNothing) {
  const struct {
    std::string name;
    std::string value;
  } cases[] = {
      {"Auswahl_Stopp", "abc"},
      {"Auswahl_Stopp", "3000000000"},  // beyond 32 bits
      {"Auswahl_Stopp", ""},
      {"EnableSelection", "vielleicht"},
  };
  for (const auto& c : cases) {
    auto view = NewView({}, false);
    view->Auswahl_Stopp = 7;
    view->EnableSelection = true;
    EXPECT_TRUE(WriteViewField(*view, c.name, c.value)) << c.name;
    EXPECT_EQ(view->Auswahl_Stopp, 7) << c.value;
    EXPECT_TRUE(view->EnableSelection) << c.value;
  }
}

TEST_F(ViewFields, ANameThatIsNoFieldIsLeftToTheWindow) {
  auto view = NewView({}, false);
  std::string value = "vorher";
  for (const char* name : {"Auswahl", "Auswahl_X2", "", "SelStartX", "Caption"}) {
    EXPECT_FALSE(ReadViewField(*view, name, value)) << name;
    EXPECT_FALSE(WriteViewField(*view, name, "1")) << name;
  }
  EXPECT_EQ(value, "vorher");
}

}  // namespace
}  // namespace qz::test
