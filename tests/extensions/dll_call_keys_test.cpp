// The SYSTEM keys of the library calls as the substitution hands them over:
// query mode calls nothing, DLLFREIGEBEN acts in it too, signature names and
// argument lists reach the call in the case they were written.
#include "sysvars/system/dll_call_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "extensions/dll_calls/dll_library_table.h"
#include "extensions/dll_calls/register_dll_calls.h"
#include "support/category_fixture.h"
#include "sysvars/system/system_category.h"

namespace qz::test {
namespace {

const std::string kFixture = QUAZOR_DLL_FIXTURE;

class DllCallKeys : public CategoryTest {
 protected:
  DllCallKeys() { RegisterDllCalls(); }

  static std::string ReadSystem(const std::string& property, const std::string& args, bool query,
                                const std::string& reference = {}) {
    CategoryQuery request;
    request.category = "SYSTEM";
    request.property = property;
    request.args = args;
    request.reference = reference.empty() ? "SYSTEM." + property : reference;
    request.query = query;
    return SubstSystemProps(request);
  }
};

TEST_F(DllCallKeys, QueryModeCallsNothing) {
  const std::string call = kFixture + ";dll_fixture_write_long;P=0";
  EXPECT_EQ(ReadSystem("DLLAUFRUF", call, true), "");
  EXPECT_EQ(Vars().GetVar("P"), "");
  EXPECT_TRUE(DllLibraries().libraries.empty());
  EXPECT_EQ(ReadSystem("DLLAUFRUF", call, false), "8");
  EXPECT_EQ(Vars().GetVar("P"), "7");
}

TEST_F(DllCallKeys, FreeingActsInQueryModeToo) {
  ASSERT_EQ(ReadSystem("DLLAUFRUF", kFixture + ";dll_fixture_echo;1", false), "1");
  ASSERT_EQ(DllLibraries().libraries.size(), 1u);
  EXPECT_EQ(ReadSystem("DLLFREIGEBEN", kFixture, true), "");
  EXPECT_EQ(DllLibraries().libraries[0].hModule, nullptr);
}

TEST_F(DllCallKeys, SignatureCallsKeepTheCaseOfTheirArguments) {
  Write("SYSTEM.DLLSIGNATUR(cut)", kFixture + ";dll_fixture_cut;S=\"x\"");
  struct Case {
    std::string property;
    std::string args;
    std::string reference;
    std::string result;
  };
  const std::vector<Case> cases = {
      // [Qz.SYSTEM.DLLAUFRUF(cut) T="abc"]: the substitution takes the name out.
      {"DLLAUFRUF T=\"ABC\"", "cut", "SYSTEM.DLLAUFRUF T=\"abc\"", "1"},
      // [Qz.SYSTEM.DLLAUFRUF(CUT)]: no argument list, no call.
      {"DLLAUFRUF(CUT)", "", "SYSTEM.DLLAUFRUF(CUT)", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadSystem(c.property, c.args, false, c.reference), c.result) << c.property;
  }
  EXPECT_EQ(Vars().GetVar("T"), "a");
  EXPECT_EQ(ReadSystem("DOTNETINSTALLIERT", "", false), "0");
}

}  // namespace
}  // namespace qz::test
