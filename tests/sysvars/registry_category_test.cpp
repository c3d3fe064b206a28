// The REGISTRY category on a store in a temporary Windows folder, through the
// substitution: walks of subkeys and values, the value just walked, the lists,
// key texts with and without a root prefix, and query mode.
#include "sysvars/system/registry_category.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/substitution/substitution.h"
#include "core/support/shared_helpers.h"
#include "platform/runtime.h"
#include "support/temp_home.h"
#include "system/registry/registry_store.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

constexpr int32_t kUser = regroot::kCurrentUser;

// A text with NUL bytes, whole.
template <size_t N>
std::string Raw(const char (&text)[N]) {
  return std::string(text, N - 1);
}

class RegistryCategory : public ::testing::Test {
 protected:
  RegistryCategory() {
    RegisterSysVars();
    RegisterWindowSysVars();
    InstallRegistryServices();
    for (const char* key : {"Software\\Beta", "Software\\alpha", "Software\\Gamma\\Tief"}) {
      CreateRegKey(kUser, key);
    }
    WriteRegValue(kUser, "Software\\Firma", "Name", regtype::kString, "Quazor");
    WriteRegValue(kUser, "Software\\Firma", "", regtype::kString, "standard");
    WriteRegValue(kUser, "Software\\Firma", "Zahl", regtype::kDword, "4294967295");
    WriteRegValue(kUser, "Software\\Firma", "Bytes", regtype::kBinary, Raw("a\0b"));
    WriteRegValue(regroot::kClassesRoot, ".txt", "", regtype::kString, "txtfile");
  }

  // A reference [Qz.REGISTRY.<property> <key>] as the substitution expands it.
  std::string Ref(const std::string& property, const std::string& key = {}, bool query = false) {
    const std::string reference = "Qz.REGISTRY." + property + (key.empty() ? "" : " " + key);
    const std::string text = "<[" + reference + "]>";
    return SubstVars(text, query);
  }
  // The walk of WERT with WERTINHALT and WERTTYP of each value, until "".
  std::vector<std::string> ValueWalk(const std::string& key) {
    std::vector<std::string> seen;
    std::string name = Ref("WERT", key);
    for (int step = 0; step < 10 && name != "<>"; ++step) {
      seen.push_back(name + Ref("WERTINHALT") + Ref("WERTTYP"));
      name = Ref("WERT");
    }
    return seen;
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempHome home_;
};

TEST_F(RegistryCategory, SubkeysOneAfterTheOtherThenNothingOnceThenAgain) {
  EXPECT_EQ(Ref("SCHL\xDCSSEL", "HCU\\Software"), "<alpha>");
  const std::vector<std::string> expected = {"<Beta>", "<Firma>", "<Gamma>",
                                             "<>",     "<alpha>", "<Beta>"};
  for (const std::string& next : expected) EXPECT_EQ(Ref("SCHL\xDCSSEL"), next);
  EXPECT_EQ(Ref("SCHL\xDCSSEL", "hcu/software/"), "<alpha>");
  EXPECT_EQ(Ref("SCHL\xDCSSEL", "HCU\\Fehlt"), "<>");
}

TEST_F(RegistryCategory, ValuesWithTheirDataAndTypes) {
  EXPECT_EQ(ValueWalk("HCU\\Software\\Firma"),
            (std::vector<std::string>{"<Name><Quazor><1>", "<(Standard)><standard><1>",
                                      "<Zahl><-1><4>", Raw("<Bytes><a\0b><3>")}));
  EXPECT_EQ(Ref("WERTINHALT"), "<>");
  EXPECT_EQ(Ref("WERT", "HCU\\Fehlt"), "<>");
  EXPECT_EQ(Ref("WERTINHALT"), "<>");
}

TEST_F(RegistryCategory, AKeyWithoutPrefixLiesUnderTheClassesRoot) {
  EXPECT_EQ(ValueWalk(".txt"), std::vector<std::string>{"<(Standard)><txtfile><1>"});
  EXPECT_EQ(Ref("WERTELISTE", ".TXT"), "<=txtfile>");
}

TEST_F(RegistryCategory, ListsOfSubkeysAndValues) {
  EXPECT_EQ(Ref("SCHL\xDCSSELLISTE", "HCU/Software"), "<alpha\r\nBeta\r\nFirma\r\nGamma>");
  EXPECT_EQ(Ref("WERTELISTE", "HCU\\Software\\Firma"),
            Raw("<Name=Quazor\r\n=standard\r\nZahl=-1\r\nBytes=a\0b>"));
  EXPECT_EQ(Ref("SCHL\xDCSSELLISTE", "HCU\\Fehlt"), "<>");
  EXPECT_EQ(Ref("WERTELISTE", "HCU\\Software"), "<>");
}

TEST_F(RegistryCategory, ListsLeaveTheWalksWhereTheyStand) {
  EXPECT_EQ(Ref("SCHL\xDCSSEL", "HCU\\Software"), "<alpha>");
  EXPECT_EQ(Ref("WERT", "HCU\\Software\\Firma"), "<Name>");
  Ref("SCHL\xDCSSELLISTE", "HCU\\Software");
  Ref("WERTELISTE", "HCU\\Software\\Firma");
  EXPECT_EQ(Ref("WERTINHALT"), "<Quazor>");
  EXPECT_EQ(Ref("SCHL\xDCSSEL"), "<Beta>");
  EXPECT_EQ(Ref("WERT"), "<(Standard)>");
}

TEST_F(RegistryCategory, QueryModeNeitherAnswersNorAdvancesTheWalks) {
  EXPECT_EQ(Ref("SCHL\xDCSSEL", "HCU\\Software"), "<alpha>");
  EXPECT_EQ(Ref("WERT", "HCU\\Software\\Firma"), "<Name>");
  EXPECT_EQ(Ref("SCHL\xDCSSEL", {}, true), "<>");
  EXPECT_EQ(Ref("WERT", {}, true), "<>");
  EXPECT_EQ(Ref("SCHL\xDCSSEL", "HCU\\Fehlt", true), "<>");
  EXPECT_EQ(Ref("SCHL\xDCSSEL"), "<Beta>");
  EXPECT_EQ(Ref("WERT"), "<(Standard)>");
  EXPECT_EQ(Ref("WERTINHALT", {}, true), "<standard>");
}

TEST_F(RegistryCategory, NoWalkNoAnswer) {
  for (const char* property :
       {"SCHL\xDCSSEL", "WERT", "WERTINHALT", "SCHL\xDCSSELLISTE", "WERTELISTE", "UNBEKANNT"}) {
    SCOPED_TRACE(property);
    EXPECT_EQ(Ref(property), "<>");
  }
  EXPECT_EQ(Ref("WERTTYP"), "<0>");
}

}  // namespace
}  // namespace qz
