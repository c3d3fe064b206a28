// The file-backed registry: keys and values written, enumerated and read back,
// texts with any bytes, and a damaged file.
#include "system/registry_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/support/shared_helpers.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

constexpr int32_t kUser = regroot::kCurrentUser;

class RegistryStore : public ::testing::Test {
 protected:
  RegistryStore() {
    if (const char* home = std::getenv("QUAZOR_HOME")) savedHome_ = home;
    setenv("QUAZOR_HOME", tree_.Path().c_str(), 1);
  }
  ~RegistryStore() override {
    if (savedHome_) {
      setenv("QUAZOR_HOME", savedHome_->c_str(), 1);
    } else {
      unsetenv("QUAZOR_HOME");
    }
  }

  std::vector<std::string> Subkeys(const std::string& key) {
    std::vector<std::string> names;
    int32_t index = 0;
    for (std::string name = EnumRegSubKey(kUser, key, index); !name.empty();
         name = EnumRegSubKey(kUser, key, index)) {
      names.push_back(name);
    }
    EXPECT_EQ(index, 0);
    return names;
  }

  test::TempTree tree_;
  std::optional<std::string> savedHome_;
};

TEST_F(RegistryStore, SubkeysComeInNameOrderWithoutRegardToCase) {
  for (const char* key :
       {"Software\\Firma\\beta", "Software/Firma/Alpha", "\\Software\\Firma\\Gamma\\Tief"}) {
    ASSERT_TRUE(CreateRegKey(kUser, key));
  }
  EXPECT_EQ(Subkeys("SOFTWARE\\firma"), (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
  EXPECT_EQ(Subkeys(""), std::vector<std::string>{"Software"});
  EXPECT_TRUE(Subkeys("Software\\Firma\\Alpha").empty());
}

TEST_F(RegistryStore, AMissingKeyGivesNothingAndLeavesTheIndex) {
  int32_t index = 3;
  EXPECT_EQ(EnumRegSubKey(kUser, "Fehlt", index), "");
  EXPECT_EQ(index, 3);
  std::string data = "alt";
  int32_t type = 0;
  EXPECT_EQ(EnumRegValue(kUser, "Fehlt", index, data, type), "");
  EXPECT_EQ(index, 0);
  EXPECT_EQ(data, "");
}

TEST_F(RegistryStore, ValuesComeInTheOrderTheyWereFirstWritten) {
  ASSERT_TRUE(WriteRegValue(kUser, "K", "Zahl", regtype::kDword, "42"));
  ASSERT_TRUE(WriteRegValue(kUser, "K", "", regtype::kString, "Standard"));
  ASSERT_TRUE(WriteRegValue(kUser, "K", "zahl", regtype::kDword, "43"));
  int32_t index = 0;
  std::string data;
  int32_t type = 0;
  EXPECT_EQ(EnumRegValue(kUser, "K", index, data, type), "zahl");
  EXPECT_EQ(data, "43");
  EXPECT_EQ(type, regtype::kDword);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(EnumRegValue(kUser, "K", index, data, type), "");
  EXPECT_EQ(data, "Standard");
  EXPECT_EQ(index, 2);
  EXPECT_EQ(EnumRegValue(kUser, "K", index, data, type), "");
  EXPECT_EQ(index, 0);
}

TEST_F(RegistryStore, ReadingAValue) {
  const std::string bytes = std::string("a\tb\r\nc%d\xE4\x7F") + '\0' + "rest";
  ASSERT_TRUE(WriteRegValue(kUser, "K", "Text", regtype::kString, bytes));
  ASSERT_TRUE(WriteRegValue(kUser, "K", "Bin\xE4r", regtype::kBinary, bytes));
  ASSERT_TRUE(WriteRegValue(kUser, "K", "Lang", regtype::kString, std::string(5000, 'x')));
  int32_t root = kUser;
  EXPECT_EQ(ReadRegValue(root, "\\K", "TEXT"), "a\tb\r\nc%d\xE4\x7F");
  EXPECT_EQ(ReadRegValue(root, "K", "bin\xC4r"), bytes);
  EXPECT_EQ(ReadRegValue(root, "K", "Lang").size(), kMaxReadValueBytes);
  EXPECT_EQ(ReadRegValue(root, "K", "Fehlt"), "");
  EXPECT_EQ(ReadRegValue(root, "Fehlt", "Text"), "");
}

TEST_F(RegistryStore, EachRootHasItsOwnFileAndNoTemporaryFileStays) {
  ASSERT_TRUE(CreateRegKey(regroot::kLocalMachine, "Nur\\Hier"));
  ASSERT_TRUE(CreateRegKey(kUser, "Dort"));
  EXPECT_TRUE(std::filesystem::exists(tree_.Path("HKEY_LOCAL_MACHINE.reg")));
  EXPECT_TRUE(std::filesystem::exists(tree_.Path("HKEY_CURRENT_USER.reg")));
  EXPECT_FALSE(std::filesystem::exists(tree_.Path("HKEY_CURRENT_USER.reg.new")));
  EXPECT_TRUE(Subkeys("Nur").empty());
  EXPECT_FALSE(CreateRegKey(regroot::kPerformanceData, "X"));
}

TEST_F(RegistryStore, LinesOfADamagedFileAreSkipped) {
  tree_.Write("HKEY_CURRENT_USER.reg",
              "QUAZOR-REGISTRY 1\nV\tohne\t1\tSchl\xFCssel\nK\tGut\nV\tx\tkeine Zahl\t1\n"
              "V\ty\t1\tja\nunsinn\nK\t%zz%4\n\xFF\xFE\n");
  int32_t root = kUser;
  EXPECT_EQ(ReadRegValue(root, "Gut", "y"), "ja");
  EXPECT_EQ(ReadRegValue(root, "Gut", "x"), "");
  EXPECT_EQ(Subkeys(""), (std::vector<std::string>{"%zz%4", "Gut"}));
}

TEST_F(RegistryStore, APathDeeperThanAKeyMayBeIsRefused) {
  std::string deep;
  for (size_t level = 0; level <= kMaxKeyDepth; ++level) deep += "k\\";
  EXPECT_FALSE(CreateRegKey(kUser, deep));
  int32_t index = 0;
  EXPECT_EQ(EnumRegSubKey(kUser, deep, index), "");
}

}  // namespace
}  // namespace qz
