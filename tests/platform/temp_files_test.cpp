#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/files/paths.h"
#include "platform/process/process_end.h"
#include "support/temp_tree.h"

namespace qz {
namespace {
namespace fs = std::filesystem;

constexpr fs::perms kOwnerReadWrite = fs::perms::owner_read | fs::perms::owner_write;

// The test binary ends by returning from main, not through EndProcess, so it
// removes its private temp folder itself.
class RemovePrivateTempFolder : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(PrivateTempFolder(), ignored);
  }
};
const auto* const kRemovePrivateTempFolder =
    ::testing::AddGlobalTestEnvironment(new RemovePrivateTempFolder);

// Death tests of this file pick their style: "threadsafe" runs the test anew in a
// fresh process, "fast" forks the current one with its state.
class DeathTestStyle {
 public:
  explicit DeathTestStyle(const char* style) : saved_(GTEST_FLAG_GET(death_test_style)) {
    GTEST_FLAG_SET(death_test_style, style);
  }
  ~DeathTestStyle() { GTEST_FLAG_SET(death_test_style, saved_); }

 private:
  std::string saved_;
};

TEST(PrivateTempFolder, IsOneFolderOnlyTheOwnerCanEnter) {
  std::string folder = PrivateTempFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(PrivateTempFolder(), folder);
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
}

TEST(PrivateTempFolderDeathTest, TheProcessEndRemovesItWithItsFiles) {
  DeathTestStyle fresh("threadsafe");
  EXPECT_EXIT(
      {
        std::string folder;
        // Registered before the folder exists, so it runs after the folder's clean-up.
        AddExitCleanup("check", [&folder] {
          std::fputs(!folder.empty() && !fs::exists(folder) ? "removed" : "kept", stderr);
        });
        folder = PrivateTempFolder();
        GetTempFile("txt");
        EndProcess(0);
      },
      ::testing::ExitedWithCode(0), "removed");
}

TEST(PrivateTempFolderDeathTest, AForkedChildThatEndsLeavesTheParentsFolder) {
  DeathTestStyle forked("fast");
  std::string folder = PrivateTempFolder();
  std::string file = GetTempFile();
  EXPECT_EXIT(EndProcess(0), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(fs::exists(file));
  fs::remove(file);
}

TEST(GetTempFile, CreatesUniqueEmptyFilesOnlyTheOwnerCanRead) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    fs::path file = GetTempFile();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.parent_path().string() + "/", PrivateTempFolder());
    EXPECT_TRUE(file.filename().string().starts_with("TMP")) << file;
    EXPECT_EQ(file.extension(), ".tmp");
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_EQ(fs::status(file).permissions(), kOwnerReadWrite);
    EXPECT_TRUE(seen.insert(file).second) << "repeated " << file;
  }
  for (const std::string& file : seen) fs::remove(file);
}

TEST(GetTempFile, AnExtensionTakesThePlaceOfTmpAndTheNameStaysTaken) {
  fs::path file = GetTempFile("txt");
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.extension(), ".txt");
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(fs::status(file).permissions(), kOwnerReadWrite);
  EXPECT_FALSE(fs::exists(fs::path(file).replace_extension(".tmp")));
  fs::remove(file);

  fs::path german = GetTempFile("\xE4");  // "ä" in Windows-1252
  EXPECT_EQ(german.extension(), ".\xC3\xA4");
  fs::remove(german);
}

TEST(GetTempFile, RefusesAnExtensionWithASeparatorOrNul) {
  for (std::string extension : {std::string("a/b"), std::string("..\\x"), std::string("a\0b", 3)}) {
    EXPECT_EQ(GetTempFile(extension), "") << extension;
  }
}

TEST(CreateFirstFreeFile, NumbersGoBeforeTheExtensionAndExistingFilesAreLeftAlone) {
  test::TempTree tree;
  std::string stem = tree.Path("TMP1A2B");
  EXPECT_EQ(CreateFirstFreeFile(stem, "txt"), stem + ".txt");
  EXPECT_EQ(CreateFirstFreeFile(stem, "txt"), stem + "1.txt");
  tree.Write("TMP1A2B2.txt", "behalten");
  EXPECT_EQ(CreateFirstFreeFile(stem, "txt"), stem + "3.txt");
  EXPECT_EQ(fs::file_size(stem + "2.txt"), 8u);
  EXPECT_EQ(CreateFirstFreeFile(stem, "bmp"), stem + ".bmp");
}

TEST(CreateFirstFreeFile, GivesUpWhenNineHundredNinetyNineNumbersAreTaken) {
  test::TempTree tree;
  std::string stem = tree.Path("TMP");
  for (int i = 0; i <= 999; ++i) ASSERT_FALSE(CreateFirstFreeFile(stem, "dat").empty()) << i;
  EXPECT_TRUE(fs::exists(stem + "999.dat"));
  EXPECT_EQ(CreateFirstFreeFile(stem, "dat"), "");
}

}  // namespace
}  // namespace qz
