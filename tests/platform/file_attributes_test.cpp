// The classic attributes on a real temporary tree: read-only from the mode bits,
// hidden from the name or the stored bits, system and archive stored, links with
// their target's attributes, and stored values that do not read as bits.
#include "platform/files/file_attributes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <filesystem>
#include <string>

#include "support/temp_tree.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using namespace fileattr;

// True when the tree's file system keeps user extended attributes; where it does
// not, every stored bit reads 0.
bool KeepsStoredBits(const std::string& path) {
  return setxattr(path.c_str(), "user.probe", "1", 1, 0) == 0;
}

class FileAttributes : public ::testing::Test {
 protected:
  test::TempTree tree_;
};

TEST_F(FileAttributes, ReadFromModeNameTypeAndStoredBits) {
  const std::string file = tree_.Write("datei.txt", "x");
  const std::string folder = tree_.MakeDir("Ordner");
  const std::string dotFile = tree_.Write(".profil", "x");
  const std::string readOnly = tree_.Write("fest.txt", "x");
  fs::permissions(readOnly,
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  fs::create_symlink(folder, tree_.Path("zum_ordner"));
  fs::create_symlink(tree_.Path("fehlt"), tree_.Path("ins_leere"));
  struct Case {
    std::string path;
    int32_t want;
  };
  const Case cases[] = {
      {file, kNormal},
      {folder, kFolder},
      {folder + "/", kFolder},
      {dotFile, kHidden},
      {readOnly, kReadOnly},
      {tree_.Path("zum_ordner"), kFolder},
      {tree_.Path("ins_leere"), kNormal},
      {tree_.Path("fehlt"), -1},
      {file + "/", -1},  // a file where a folder is expected
  };
  for (const Case& c : cases) EXPECT_EQ(GetFileAttributes(c.path), c.want) << c.path;
}

TEST_F(FileAttributes, SetKeepsReadOnlyInTheModeAndTheRestStored) {
  const std::string file = tree_.Write("datei.txt", "x");
  const int32_t stored = KeepsStoredBits(file) ? kStored : 0;
  const int32_t settings[] = {kReadOnly, kHidden | kArchive, kSystem, kReadOnly | kSystem,
                              kNormal,   kFolder | kArchive};
  for (int32_t attributes : settings) {
    ASSERT_TRUE(SetFileAttributes(file, attributes)) << attributes;
    EXPECT_EQ(GetFileAttributes(file), attributes & (kReadOnly | stored)) << attributes;
  }
  EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_FALSE(SetFileAttributes(tree_.Path("fehlt"), kHidden));
}

TEST_F(FileAttributes, AHiddenNameStaysHiddenWhateverIsStored) {
  const std::string dotFile = tree_.Write(".versteckt", "x");
  ASSERT_TRUE(SetFileAttributes(dotFile, kNormal));
  EXPECT_EQ(GetFileAttributes(dotFile), kHidden);
  for (const char* name : {".", "..", "a.b", "x."}) EXPECT_FALSE(IsHiddenName(name)) << name;
  for (const char* name : {".a", "..a", "..."}) EXPECT_TRUE(IsHiddenName(name)) << name;
}

TEST_F(FileAttributes, StoredValuesThatAreNoBitsReadAsNothing) {
  const std::string file = tree_.Write("datei.txt", "x");
  if (!KeepsStoredBits(file)) {
    EXPECT_EQ(StoredAttributes(file), 0);
    return;
  }
  struct Case {
    std::string value;
    int32_t want;
  };
  const Case cases[] = {
      {"0x24", kSystem | kArchive},
      {"0X2", kHidden},
      {std::string("0x4\0", 4), kSystem},
      {"0xffffffff", kStored},  // only the stored bits count
      {"0x", 0},
      {"0x4z", 0},
      {"24", 0},
      {std::string(40, '7'), 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(setxattr(file.c_str(), kStoredAttributesName, c.value.data(), c.value.size(), 0), 0);
    EXPECT_EQ(StoredAttributes(file), c.want) << c.value;
  }
}

}  // namespace
}  // namespace qz
