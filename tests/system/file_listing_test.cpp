// The shared listing helpers and the folder walk on a real temporary tree:
// pattern lists with and without folders, subfolders of folder lists, links to
// folders, umlauts, a file where a folder is expected, and a walk that enters
// each folder once.
#include "system/file_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/script/run_state.h"
#include "platform/file_attributes.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "support/temp_tree.h"
#include "system/folder_walk.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using namespace fileattr;
using Names = std::vector<std::string>;

class FileListing : public ::testing::Test {
 protected:
  FileListing() {
    tree_.Write("a.txt", "");
    tree_.Write("B.txt", "");
    tree_.Write("c.doc", "");
    tree_.Write(".h.txt", "");
    tree_.Write(
        "\xC3\x9C"
        "ber.txt",
        "");  // "Über.txt" in UTF-8
    tree_.Write("sub/d.txt", "");
    tree_.MakeDir("sub/inner");
    fs::create_directory_symlink(tree_.Path("sub"), tree_.Path("link"));
  }
  ~FileListing() override { SetCurrentFolder(savedFolder_); }

  // The tree's script path, with what follows.
  std::string R(const std::string& rest = {}) const { return ToScriptPath(tree_.Path()) + rest; }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempTree tree_;
  std::string savedFolder_ = CurrentFolder();
};

TEST_F(FileListing, ListFilesTakesPatternListsFiltersAndFirstMatches) {
  struct Case {
    std::string patterns;
    int32_t filter;
    int32_t required;
    bool withFolder;
    bool firstOnly;
    Names want;
  };
  const std::string txt = R("/*.txt");
  const Case cases[] = {
      {txt,
       kHidden | kSystem,
       0,
       true,
       false,
       {R("/.h.txt"), R("/a.txt"), R("/B.txt"),
        R("/\xDC"
          "ber.txt")}},
      {txt,
       0,
       0,
       false,
       false,
       {"a.txt", "B.txt",
        "\xDC"
        "ber.txt"}},
      {txt + ";*.doc",
       0,
       0,
       true,
       false,
       {R("/a.txt"), R("/B.txt"),
        R("/\xDC"
          "ber.txt"),
        R("/c.doc")}},
      {txt + ";" + R("\\sub\\*.TXT"),
       0,
       0,
       true,
       false,
       {R("/a.txt"), R("/B.txt"),
        R("/\xDC"
          "ber.txt"),
        R("\\sub\\d.txt")}},
      {txt + ";*.doc", 0, 0, true, true, {R("/a.txt"), R("/c.doc")}},
      {R("/*"), kAny, kFolder, false, false, {"link", "sub"}},
      {txt, kHidden, kHidden, false, false, {".h.txt"}},
      {" " + R("/a.txt ; b.TXT "), 0, 0, true, false, {R("/a.txt"), R("/B.txt")}},
      {R("//\xFC"
         "BER.TXT"),
       0,
       0,
       false,
       false,
       {"\xDC"
        "ber.txt"}},  // "üBER.TXT"
      {R("/fehlt/*.txt"), kAny, 0, true, false, {}},
      {R("/a.txt/*.txt"), kAny, 0, true, false, {}},  // a file where a folder is expected
      {R("/sub/"), kAny, 0, true, false, {}},         // a folder without a pattern
      {"", kAny, 0, true, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListFiles(c.patterns, c.filter, c.required, c.withFolder, c.firstOnly), c.want)
        << c.patterns;
  }
  ASSERT_TRUE(SetCurrentFolder(tree_.Path()));
  EXPECT_EQ(ListFiles("*.doc", 0, 0, true, false), Names{"c.doc"});
}

TEST_F(FileListing, ListFoldersTakesEachFolderOnceUpToItsLastSeparator) {
  struct Case {
    std::string folders;
    bool withFolder;
    std::string pattern;
    Names want;
  };
  const Case cases[] = {
      {R("/"), false, "*.*", {"link", "sub"}},
      {R("/"), true, "*.*", {R("/link"), R("/sub")}},
      {R("/sub"), false, "*.*", {"link", "sub"}},  // without a separator: the parent's
      {R("/;") + R("\\SUB\\") + ";" + R("/"),
       true,
       "*.*",
       {R("/link"), R("/sub"), R("\\SUB\\inner")}},
      {R("/"), false, "s*", {"sub"}},
      {R("/a.txt/"), false, "*.*", {}},
      {R("/fehlt/"), false, "*.*", {}},
      {";;", false, "*.*", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListFolders(c.folders, c.withFolder, c.pattern), c.want) << c.folders;
  }
  ASSERT_TRUE(SetCurrentFolder(tree_.Path("sub")));
  EXPECT_EQ(ListFolders("", true), Names{ToScriptPath(CurrentFolder()) + "inner"});
}

TEST_F(FileListing, SubfoldersTellWhichAreLinks) {
  const std::vector<Subfolder> subfolders = ListSubfolders(R("/"));
  ASSERT_EQ(subfolders.size(), 2u);
  EXPECT_EQ(subfolders[0].name, "link");
  EXPECT_TRUE(subfolders[0].link);
  EXPECT_EQ(subfolders[0].nativePath, tree_.Path("link"));
  EXPECT_EQ(subfolders[1].name, "sub");
  EXPECT_FALSE(subfolders[1].link);
}

TEST_F(FileListing, AStopEndsTheListingOfFurtherFolders) {
  qz::Run().gStop = true;
  EXPECT_TRUE(ListFolders(R("/"), false).empty());
}

TEST_F(FileListing, AWalkEntersEachFolderOnceAndNeverThroughALink) {
  fs::create_directory_symlink(tree_.Path(), tree_.Path("sub/inner/zurueck"));  // a cycle
  FolderWalk walk;
  walk.Start(R());
  EXPECT_EQ(walk.Subfolders(R("/")), Names{R("/sub/")});
  // The same folder by another spelling, and the folders already entered.
  EXPECT_EQ(walk.Subfolders(R("/sub/inner/../;") + R("/")), Names{R("/sub/inner/../inner/")});
  EXPECT_EQ(walk.Subfolders(R("\\sub\\inner\\")), Names{});
  FolderWalk another;
  EXPECT_EQ(another.Subfolders(R("\\sub\\")), Names{R("\\sub\\inner\\")});
  EXPECT_TRUE(walk.Subfolders(R("/sub/")).empty());
  EXPECT_FALSE(walk.Enter(tree_.Path()));
  EXPECT_TRUE(walk.Enter(tree_.Path("fehlt")));  // cannot be looked at: lists nothing anyway
}

}  // namespace
}  // namespace qz
