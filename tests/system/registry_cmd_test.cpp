// The registry command on a store in a temporary Windows folder: the roots by
// number and by prefix, reading, writing the three types, deleting values and
// trees, and the delete that names no key.
#include "system/registry/registry_cmd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/support/shared_helpers.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/files/paths.h"
#include "support/run_fixture.h"
#include "support/temp_home.h"
#include "system/registry/registry_store.h"

namespace qz::test {
namespace {

// The roots with the text each holds under Software\Test, value "v".
const struct {
  int32_t root;
  const char* name;
} kRoots[] = {
    {regroot::kCurrentUser, "HCU"}, {regroot::kLocalMachine, "HLM"},
    {regroot::kUsers, "HKU"},       {regroot::kCurrentConfig, "HCC"},
    {regroot::kDynData, "HDD"},     {regroot::kClassesRoot, "HCR"},
};

class RegistryCommand : public RunFixture {
 protected:
  RegistryCommand() {
    for (const auto& root : kRoots) {
      WriteRegValue(root.root, "Software\\Test", "v", regtype::kString, root.name);
    }
  }

  // Runs command 13 with the options in this order (name, then value).
  void Registry(const std::vector<std::string>& options) {
    clScriptLine line;
    line.Command = kRegistryCommand;
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    RegistryCmd(line);
  }
  std::string Var(const std::string& name) { return CurrentScript().Variables->GetVar(name); }
  std::string Stored(int32_t root, const std::string& key, const std::string& name) {
    return ReadRegValue(root, key, name);
  }
  // The name of the local machine's value where this user may write it.
  static std::string Machine(const std::string& text) { return IsUserAdmin() ? text : ""; }

  TempHome home_;
};

TEST_F(RegistryCommand, TheRootComesFromThePrefixElseFromItsNumber) {
  const struct {
    std::vector<std::string> options;
    std::string read;
  } cases[] = {
      {{" Software\\Test"}, "HCU"},
      {{" Software\\Test", "R0"}, "HCU"},
      {{" Software\\Test", "R1"}, Machine("HLM")},
      {{" Software\\Test", "R2"}, "HKU"},
      {{" Software\\Test", "R3"}, "HCC"},
      {{" Software\\Test", "R4"}, "HDD"},
      {{" Software\\Test", "R5"}, "HCR"},
      {{" Software\\Test", "R6"}, "HCR"},
      {{" Software\\Test", "R-1"}, "HCR"},
      {{" Software\\Test", "R1+1"}, "HKU"},
      {{"R1", " HCU\\Software\\Test"}, "HCU"},
      {{" hkU/Software/Test", "R5"}, "HKU"},
      {{" HLM\\Software/Test"}, Machine("HLM")},
      {{" HCR\\\\Software\\Test\\"}, "HCR"},
      {{" HCC\\SOFTWARE\\TEST"}, "HCC"},
      {{" HDD\\Software\\Test"}, "HDD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.front() + (c.options.size() > 1 ? " " + c.options[1] : ""));
    CurrentScript().Variables->SetVar("x", "alt");
    std::vector<std::string> options = c.options;
    options.push_back("\xAEv");
    options.push_back("=x");
    Registry(options);
    EXPECT_EQ(Var("x"), c.read);
  }
}

TEST_F(RegistryCommand, AReadFillsTheVariableAndAFailedReadEmptiesIt) {
  Registry({" HCU\\Software\\Test", "\xAE[name]", "=[ziel]"});
  EXPECT_EQ(Var("ziel"), "");
  CurrentScript().Variables->SetVar("name", "v");
  CurrentScript().Variables->SetVar("ziel", "x");
  Registry({" HCU\\Software\\Test", "\xAE[name]", "=[ziel]"});
  EXPECT_EQ(Var("x"), "HCU");
  Registry({" HCU\\Software\\Fehlt", "\xAEv", "=x"});
  EXPECT_EQ(Var("x"), "");
}

TEST_F(RegistryCommand, WritingTextsNumbersAndBinaryData) {
  const struct {
    std::vector<std::string> options;
    std::string read;
    int32_t type;
  } cases[] = {
      {{"THallo Welt"}, "Hallo Welt", regtype::kString},
      {{"W1", "T4294967295"}, "-1", regtype::kDword},
      {{"W1", "T2^31"}, "-2147483648", regtype::kDword},
      {{"W1", "T7*6"}, "42", regtype::kDword},
      {{"W2", std::string("Ta\0b", 4)}, std::string("a\0b", 3), regtype::kBinary},
      {{"W2", "W7", "Tbin\xE4r"}, "bin\xE4r", regtype::kBinary},
      {{"W1", "W2", "T12"}, "12", regtype::kBinary},
      {{"W3", "T12"}, "12", regtype::kString},
      {{"T" + std::string(999, 't')}, std::string(999, 't'), regtype::kString},
      {{"T" + std::string(1000, 't')}, "", regtype::kString},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.back().substr(0, 20));
    std::vector<std::string> options = {" HCU\\Software\\Neu\\Tief", "\xAEwert", "E"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    Registry(options);
    EXPECT_EQ(Stored(regroot::kCurrentUser, "Software\\Neu\\Tief", "wert"), c.read);
    if (c.read.size() >= kEnumBufferBytes || c.read.empty()) continue;
    int32_t index = 0;
    std::string data;
    int32_t type = 0;
    EnumRegValue(regroot::kCurrentUser, "Software\\Neu\\Tief", index, data, type);
    EXPECT_EQ(type, c.type);
  }
}

TEST_F(RegistryCommand, TheLaterOfWriteAndDeleteWins) {
  Registry({" HCU\\Software\\Test", "\xAEv", "L", "E", "Tneu"});
  EXPECT_EQ(Stored(regroot::kCurrentUser, "Software\\Test", "v"), "neu");
  Registry({" HCU\\Software\\Test", "\xAEv", "E", "Tneu", "L"});
  EXPECT_EQ(Stored(regroot::kCurrentUser, "Software\\Test", "v"), "");
}

TEST_F(RegistryCommand, DeletingAValueOrAWholeTree) {
  WriteRegValue(regroot::kCurrentUser, "Software\\Test", "bleibt", regtype::kString, "ja");
  WriteRegValue(regroot::kCurrentUser, "Software\\Test\\Unter", "u", regtype::kString, "1");
  Registry({" Software/Test", "\xAEv", "L"});
  EXPECT_EQ(Stored(regroot::kCurrentUser, "Software\\Test", "v"), "");
  EXPECT_EQ(Stored(regroot::kCurrentUser, "Software\\Test", "bleibt"), "ja");
  EXPECT_EQ(Stored(regroot::kCurrentUser, "Software\\Test\\Unter", "u"), "1");
  Registry({" HCU\\Software\\Test", "L"});
  int32_t index = 0;
  EXPECT_EQ(EnumRegSubKey(regroot::kCurrentUser, "Software", index), "");
  EXPECT_EQ(Stored(regroot::kClassesRoot, "Software\\Test", "v"), "HCR");
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(RegistryCommand, ADeleteThatNamesNoKeyIsReportedAndDeletesNothing) {
  for (const char* key : {"", "HCU\\", "\\", "/", "HCU\\\\", "hcu//", "HCR\\"}) {
    SCOPED_TRACE(key);
    Answer({"Ignorieren"});
    Registry({std::string(" ") + key, "L"});
    const std::vector<DialogEntry> boxes = Dialogs();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Ung\xC3\xBCltiger L\xC3\xB6schbefehl");
    EXPECT_EQ(boxes[0].text, "Es wurde kein Schl\xC3\xBCssel zum L\xC3\xB6schen angegeben!");
    for (const auto& root : kRoots) {
      if (root.root == regroot::kLocalMachine && !IsUserAdmin()) continue;
      EXPECT_EQ(Stored(root.root, "Software\\Test", "v"), root.name);
    }
  }
}

}  // namespace
}  // namespace qz::test
