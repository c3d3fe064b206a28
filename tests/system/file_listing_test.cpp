// The shared listing helpers and the folder walk on a real temporary tree:
// pattern lists with and without folders, subfolders of folder lists, links to
// folders, umlauts, a file where a folder is expected, and a walk that enters
// linked folders but never a way back.
#include "system/files/file_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/script/run_state.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "support/temp_tree.h"
#include "system/folders/folder_walk.h"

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

TEST_F(FileListing, AStopEndsTheListingOfFurtherFolders) {
  qz::Run().gStop = true;
  EXPECT_TRUE(ListFolders(R("/"), false).empty());
}

Names Paths(const std::vector<WalkFolder>& folders) {
  Names paths;
  for (const WalkFolder& folder : folders) paths.push_back(folder.path);
  return paths;
}

// A link to a folder is walked as that folder; a link back to a folder the walk
// came through (the start, its parents, "/") is not, nor a hidden folder unless
// asked for. Enter, which the walks that never follow links use, knows each
// folder once.
TEST_F(FileListing, AWalkEntersLinkedFoldersButNeverAWayBack) {
  fs::create_directory_symlink(tree_.Path(), tree_.Path("sub/inner/zurueck"));
  fs::create_directory_symlink("/", tree_.Path("sub/inner/wurzel"));
  fs::create_directory_symlink(tree_.Path("sub"), tree_.Path("sub/inner/eltern"));
  tree_.MakeDir(".versteckt");
  FolderWalk walk;
  const WalkFolder start = walk.Start(R());
  EXPECT_EQ(start.path, R("/"));
  EXPECT_EQ(Paths(walk.Subfolders(start, true)),
            (Names{R("/.versteckt/"), R("/link/"), R("/sub/")}));
  const std::vector<WalkFolder> below = walk.Subfolders(start, false);
  ASSERT_EQ(Paths(below), (Names{R("/link/"), R("/sub/")}));
  EXPECT_EQ(below[0].nativePath, tree_.Path("link/"));
  // Through the link as through the folder: its way back is the same.
  for (const WalkFolder& folder : below) {
    const std::vector<WalkFolder> inner = walk.Subfolders(folder, true);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].path, folder.path + "inner/");
    EXPECT_TRUE(walk.Subfolders(inner[0], true).empty());  // only links back up
  }
  EXPECT_TRUE(walk.Enter(tree_.Path("sub")));
  EXPECT_FALSE(walk.Enter(tree_.Path("link")));  // the folder entered before
  EXPECT_TRUE(walk.Enter(tree_.Path("fehlt")));  // cannot be looked at: lists nothing anyway

  // A start spelled another way has the same way back.
  FolderWalk other;
  const WalkFolder sub = other.Start(R("\\sub\\inner\\.."));
  EXPECT_EQ(Paths(other.Subfolders(sub, false)), Names{R("\\sub\\inner\\..\\inner\\")});
}

TEST_F(FileListing, AWalkFromWhatCannotBeMappedFindsNothing) {
  FolderWalk walk;
  const WalkFolder start = walk.Start("Q:\\Daten");  // a drive without a mapping
  EXPECT_EQ(start.path, "Q:\\Daten\\");
  EXPECT_FALSE(start.nativePath);
  EXPECT_TRUE(walk.Subfolders(start, true).empty());
}

}  // namespace
}  // namespace qz
