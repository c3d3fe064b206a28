// Replacing a file's content in one step: the new content in the old mode, and
// nothing changed where the path is no file to replace.
#include "system/files/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/temp_tree.h"

namespace qz {
namespace {

TEST(ReplaceFile, WritesTheNewContentInTheOldMode) {
  test::TempTree tree;
  const std::string file = tree.Write("a.txt", "alt");
  chmod(file.c_str(), 0640);
  ASSERT_TRUE(ReplaceFile(file, "neu", 0666));
  std::string text;
  ASSERT_EQ(ReadFileBounded(file, 100, text), ReadStatus::kOk);
  EXPECT_EQ(text, "neu");
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(ReplaceFile, LeavesWhatIsNoFileToReplace) {
  test::TempTree tree;
  tree.Write("ordner/inhalt.txt", "bleibt");
  tree.Write("datei", "x");
  EXPECT_FALSE(ReplaceFile(tree.Path("ordner"), "neu", 0666));
  EXPECT_FALSE(ReplaceFile(tree.Path("datei/unter.txt"), "neu", 0666));
  EXPECT_FALSE(ReplaceFile(tree.Path("fehlt/a.txt"), "neu", 0666));
  std::string text;
  ASSERT_EQ(ReadFileBounded(tree.Path("ordner/inhalt.txt"), 100, text), ReadStatus::kOk);
  EXPECT_EQ(text, "bleibt");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Path()),
                          std::filesystem::directory_iterator()),
            2);
}

}  // namespace
}  // namespace qz
