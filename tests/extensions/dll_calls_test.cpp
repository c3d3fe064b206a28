// Calls into the test fixture library and libc, in process: what arrives, what is
// written back into the script's variables, and the library table's lifetime.
#include "extensions/dll_calls/dll_calls.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "extensions/dll_calls/dll_library_table.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "support/planted_code.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

const std::string kFixture = QUAZOR_DLL_FIXTURE;

class DllCalls : public ::testing::Test {
 protected:
  DllCalls() { SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
  ~DllCalls() override { SetDefaultLocale(previous_); }

  static std::string Var(const std::string& name) {
    return CurrentScript().Variables->GetVar(name);
  }
  static std::string Fixture(const std::string& rest) { return kFixture + ";dll_fixture_" + rest; }
  std::string CopyOfFixture(const std::string& name) {
    const std::string path = tree_.Path(name);
    test::PlantCodeFile(kFixture, path);
    return path;
  }
  static std::vector<std::string> LoadedPaths() {
    std::vector<std::string> paths;
    for (const LoadedDll& library : DllLibraries().libraries) paths.push_back(library.Path);
    return paths;
  }

 private:
  QLocale previous_;
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempTree tree_;
};

TEST_F(DllCalls, ArgumentsArriveInOrderAndAtTheirWidth) {
  struct Case {
    std::string call;
    std::string result;
  };
  const std::vector<Case> cases = {
      {Fixture("order3;1;2;3"), "123"},
      {Fixture("order3;3;2;1"), "321"},
      {Fixture("echo;-5%"), "-5"},
      {Fixture("echo;200!"), "200"},
      {Fixture("echo;-2147483648"), "-2147483648"},
      {Fixture("echo;300!"), ""},
      {Fixture("echo;70000%"), ""},
      {Fixture("echo;1e12"), ""},
      {"libc.so.6;abs;-7", "7"},
      {"libc.so.6;abs;2.5", "2"},
      {"libc.so.6;abs;3.5", "4"},
      {"libc.so.6;abs;-9&", "9"},
      {"libc.so.6;strlen;\"abc;def\"", "7"},
      {"libc.so.6;strlen;0$", "0"},
      {"libc.so.6;strlen;\"abc", "2"},
      {"libm.so.6;fegetround", "0"},
      {"", ""},
      {"libc.so.6", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CallDllDirect(c.call), c.result) << c.call;
}

TEST_F(DllCalls, PiecesBeyondAHundredAreIgnored) {
  std::string call = Fixture("order3");
  for (int i = 1; i <= 118; ++i) call += ";" + std::to_string(i);
  EXPECT_EQ(CallDllDirect(call), "123");
}

TEST_F(DllCalls, ByReferenceArgumentsAreWrittenBackInOrder) {
  struct Case {
    std::string call;
    std::string result;
    std::string variable;
    std::string value;
  };
  const std::vector<Case> cases = {
      {Fixture("fill;B=10$;10"), "5", "B", "Hallo"},
      {Fixture("fill;B=3$;3"), "2", "B", "Ha"},
      {Fixture("upper;S=\"abc\""), "3", "S", "ABC"},
      {Fixture("cut;K=\"abcd\""), "1", "K", "a"},
      // A late text comes back whole, past the NUL the function wrote.
      {Fixture("cut;L=abcd?"), "1", "L", std::string("a\0cd", 4)},
      // Eight bytes written through an int pointer stay in the slot.
      {Fixture("write_long;P=0"), "8", "P", "7"},
      {Fixture("write_long;Q=0%"), "8", "Q", "7"},
      {Fixture("write_long;R=0!"), "8", "R", "7"},
      {Fixture("echo;E=-5%"), "", "E", "-5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    const std::string result = CallDllDirect(c.call);
    if (!c.result.empty()) {
      EXPECT_EQ(result, c.result);
    }
    EXPECT_EQ(Var(c.variable), c.value);
  }
}

TEST_F(DllCalls, TimeWritesItsEightBytesIntoTheSlot) {
  const int64_t before = static_cast<int64_t>(std::time(nullptr));
  const std::string result = CallDllDirect("libc.so.6;time;T=0");
  const int64_t after = static_cast<int64_t>(std::time(nullptr));
  EXPECT_EQ(Var("T"), result);
  const int64_t seconds = std::stoll(result);
  EXPECT_GE(seconds, before);
  EXPECT_LE(seconds, after);
}

TEST_F(DllCalls, SignaturesAreCalledWithTheirActualArguments) {
  DefineDllSignature("Reihe", Fixture("order3;1;2;3"));
  DefineDllSignature("laenge", "libc.so.6;strlen;\"x\"");
  DefineDllSignature("zeit", "libc.so.6;time;X=0");
  struct Case {
    std::string name;
    std::string args;
    std::string result;
  };
  const std::vector<Case> cases = {
      {"REIHE", "5", "523"}, {"reihe", "5;6;7;8;9", "567"}, {"reihe", ";;9", "129"},
      {"reihe", "", ""},     {"laenge", "\"abcd\"", "4"},   {"laenge", "12345", "5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CallDllBySignature(c.name, c.args), c.result) << c.name << " " << c.args;
  }
  const std::string now = CallDllBySignature("zeit", "Jetzt");
  EXPECT_FALSE(now.empty());
  EXPECT_EQ(Var("Jetzt"), now);
  EXPECT_EQ(Var("X"), "");
}

TEST_F(DllCalls, ARunStartForgetsTheSignatures) {
  DefineDllSignature("abs", "libc.so.6;abs;0");
  EXPECT_EQ(CallDllBySignature("abs", "-3"), "3");
  ClearDllSignatures();
  EXPECT_TRUE(DllSignatures().signatures.empty());
}

TEST_F(DllCalls, AFreedLibraryKeepsItsSlotAndLoadsAgain) {
  const std::string first = CopyOfFixture("libeins.so");
  const std::string second = CopyOfFixture("libzwei.so");
  ASSERT_NE(LoadDll(first, false), nullptr);
  ASSERT_NE(LoadDll(second, false), nullptr);
  EXPECT_EQ(LoadDll(first, false), DllLibraries().libraries[0].hModule);
  FreeDll(first);
  EXPECT_EQ(LoadedPaths(), (std::vector<std::string>{"", second}));
  FreeDll(first);  // no longer loaded: nothing
  EXPECT_EQ(CallDllDirect(first + ";dll_fixture_order3;4;5;6"), "456");
  EXPECT_EQ(LoadedPaths(), (std::vector<std::string>{"", second, first}));
}

TEST_F(DllCalls, PathsDifferingInCaseAreTwoLibraries) {
  const std::string lower = CopyOfFixture("libfix.so");
  const std::string upper = CopyOfFixture("LIBFIX.so");
  ASSERT_NE(LoadDll(lower, false), nullptr);
  ASSERT_NE(LoadDll(upper, false), nullptr);
  EXPECT_EQ(LoadedPaths(), (std::vector<std::string>{lower, upper}));
  FreeDll(upper);
  EXPECT_EQ(LoadedPaths(), (std::vector<std::string>{lower, ""}));
}

TEST_F(DllCalls, ALibraryAPlugInHoldsIsFreedOnlyAtTheEnd) {
  const std::string held = CopyOfFixture("libplugin.so");
  const std::string script = CopyOfFixture("libskript.so");
  ASSERT_NE(GetDllProc(held, "dll_fixture_echo", true), nullptr);
  ASSERT_NE(LoadDll(script, false), nullptr);
  FreeDll(held);
  EXPECT_EQ(LoadedPaths(), (std::vector<std::string>{held, script}));
  FreeAllDlls(false);
  EXPECT_EQ(LoadedPaths(), (std::vector<std::string>{held, ""}));
  FreeAllDlls(true);
  EXPECT_TRUE(DllLibraries().libraries.empty());
}

TEST_F(DllCalls, ABareNameIsFoundBesideTheScript) {
  const std::string beside = CopyOfFixture("libbeside.so");
  CurrentScript().FN = std::filesystem::path(beside).parent_path().string() + "/skript.QZ4";
  EXPECT_EQ(ResolveDllPath("libbeside.so"), beside);
  EXPECT_EQ(ResolveDllPath("libc.so.6"), "libc.so.6");
  EXPECT_EQ(CallDllDirect("libbeside.so;dll_fixture_echo;42"), "42");
}

TEST_F(DllCalls, NoDotNetLoaderExists) {
  EXPECT_FALSE(IsDotNetInstalled());
  EXPECT_TRUE(DllLibraries().libraries.empty());
}

}  // namespace
}  // namespace qz
