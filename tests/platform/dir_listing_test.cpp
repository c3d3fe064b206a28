// The directory listing on a real temporary tree: patterns without regard to case
// (umlauts and names that are not UTF-8 included), the attribute filter, required
// attributes, links, one order, and folders that list nothing.
#include "platform/files/dir_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/paths.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using namespace fileattr;
using Names = std::vector<std::string>;

Names ScriptNames(const std::vector<DirEntry>& entries) {
  Names names;
  for (const DirEntry& entry : entries) names.push_back(entry.scriptName);
  return names;
}

class DirListing : public ::testing::Test {
 protected:
  DirListing() {
    tree_.Write("A.txt", "12345");
    tree_.Write("b.TXT", "x");
    tree_.Write("c.log", "x");
    tree_.Write("ohne", "x");
    tree_.Write("\xC3\x84rger.txt", "x");  // "Ärger.txt" in UTF-8
    tree_.Write("alt\xE9.txt", "x");       // "alté.txt" in an 8-bit code page
    tree_.Write(".versteckt.txt", "x");
    tree_.MakeDir("Mappe.txt");
    tree_.MakeDir("Ordner");
    tree_.MakeDir(".git");
    fs::create_symlink(tree_.Path("A.txt"), tree_.Path("link.txt"));
    fs::create_symlink(tree_.Path("Mappe.txt"), tree_.Path("zu_mappe.txt"));
    fs::create_symlink(tree_.Path("fehlt"), tree_.Path("tot.txt"));
    fs::permissions(tree_.Path("b.TXT"), fs::perms::owner_write, fs::perm_options::remove);
    stored_ =
        Store("geheim.txt", "0x2") && Store("system.txt", "0x4") && Store("archiv.txt", "0x20");
  }

  // A file with stored bits; false when the file system keeps none.
  bool Store(const std::string& name, const std::string& bits) {
    const std::string path = tree_.Write(name, "x");
    return setxattr(path.c_str(), kStoredAttributesName, bits.data(), bits.size(), 0) == 0;
  }

  Names List(const ListRequest& request) {
    return ScriptNames(ListDirectory(tree_.Path(), request));
  }

  test::TempTree tree_;
  bool stored_ = false;
};

TEST_F(DirListing, PatternFilterAndRequiredAttributesChooseTheEntries) {
  struct Case {
    ListRequest request;
    Names want;
    Names wantWithoutStoredBits{};  // where the file system keeps none; empty: as want
  };
  const Case cases[] = {
      {{.pattern = "*.txt"},
       {"A.txt", "alt\xE9.txt", "archiv.txt", "b.TXT", "link.txt", "tot.txt", "\xC4rger.txt"},
       {"A.txt", "alt\xE9.txt", "archiv.txt", "b.TXT", "geheim.txt", "link.txt", "system.txt",
        "tot.txt", "\xC4rger.txt"}},
      {{.pattern = "*.TXT", .filter = kHidden},
       {".versteckt.txt", "A.txt", "alt\xE9.txt", "archiv.txt", "b.TXT", "geheim.txt", "link.txt",
        "tot.txt", "\xC4rger.txt"},
       {".versteckt.txt", "A.txt", "alt\xE9.txt", "archiv.txt", "b.TXT", "geheim.txt", "link.txt",
        "system.txt", "tot.txt", "\xC4rger.txt"}},
      {{.pattern = "*.txt", .filter = kSystem, .required = kSystem}, {"system.txt"}, {"-"}},
      {{.pattern = "*.txt", .filter = kFolder, .required = kFolder}, {"Mappe.txt", "zu_mappe.txt"}},
      {{.pattern = "*", .filter = kAny, .required = kFolder},
       {".git", "Mappe.txt", "Ordner", "zu_mappe.txt"}},
      {{.pattern = "*.*", .filter = kAny, .required = kArchive}, {"archiv.txt"}, {"-"}},
      {{.pattern = "*", .filter = kAny, .required = kReadOnly}, {"b.TXT"}},
      {{.pattern = "*.*"},
       {"A.txt", "alt\xE9.txt", "archiv.txt", "b.TXT", "c.log", "link.txt", "ohne", "tot.txt",
        "\xC4rger.txt"},
       {"A.txt", "alt\xE9.txt", "archiv.txt", "b.TXT", "c.log", "geheim.txt", "link.txt", "ohne",
        "system.txt", "tot.txt", "\xC4rger.txt"}},
      {{.pattern = "?.txt"}, {"A.txt", "b.TXT"}},
      {{.pattern = "\xE4*"}, {"\xC4rger.txt"}},       // "ä*" finds "Ärger.txt"
      {{.pattern = "ALT\xC9.TXT"}, {"alt\xE9.txt"}},  // "ALTÉ.TXT"
      {{.pattern = "*.txt", .firstOnly = true}, {"A.txt"}},
      {{.pattern = ""}, {}},
      {{.pattern = "*.doc", .filter = kAny}, {}},
  };
  for (const Case& c : cases) {
    Names want = stored_ || c.wantWithoutStoredBits.empty() ? c.want : c.wantWithoutStoredBits;
    if (want == Names{"-"}) want.clear();
    EXPECT_EQ(List(c.request), want)
        << c.request.pattern << " " << c.request.filter << " " << c.request.required;
  }
}

TEST_F(DirListing, EntriesTellTheirNamesLinksAndDetails) {
  ASSERT_EQ(mkfifo(tree_.Path("rohr").c_str(), 0600), 0);
  const std::vector<DirEntry> entries =
      ListDirectory(tree_.Path(), {.pattern = "*", .filter = kAny, .details = true});
  auto find = [&](const std::string& scriptName) {
    for (const DirEntry& entry : entries) {
      if (entry.scriptName == scriptName) return entry;
    }
    ADD_FAILURE() << scriptName << " not listed";
    return DirEntry{};
  };
  struct Case {
    std::string scriptName;
    std::string name;
    int32_t attributes;
    bool link;
    int64_t size;
    bool broken = false;   // a link that leads nowhere
    bool special = false;  // no folder and no file of data
  };
  const Case cases[] = {
      {"A.txt", "A.txt", kNormal, false, 5},
      {"b.TXT", "b.TXT", kReadOnly, false, 1},
      {"\xC4rger.txt", "\xC3\x84rger.txt", kNormal, false, 1},
      {"alt\xE9.txt", "alt\xE9.txt", kNormal, false, 1},
      {".git", ".git", kFolder | kHidden, false, 0},
      {"Ordner", "Ordner", kFolder, false, 0},
      {"link.txt", "link.txt", kNormal, true, 5},
      {"zu_mappe.txt", "zu_mappe.txt", kFolder, true, 0},
      {"tot.txt", "tot.txt", kNormal, true, 0, true},
      {"rohr", "rohr", kNormal, false, 0, false, true},
  };
  for (const Case& c : cases) {
    const DirEntry entry = find(c.scriptName);
    EXPECT_EQ(entry.name, c.name) << c.scriptName;
    EXPECT_EQ(entry.attributes, c.attributes) << c.scriptName;
    EXPECT_EQ(entry.link, c.link) << c.scriptName;
    EXPECT_EQ(entry.size, c.size) << c.scriptName;
    EXPECT_EQ(entry.broken, c.broken) << c.scriptName;
    EXPECT_EQ(entry.special, c.special) << c.scriptName;
  }
  // Without details the folder's own record tells a pipe too.
  const std::vector<DirEntry> plain = ListDirectory(tree_.Path(), {.pattern = "roh*"});
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_TRUE(plain[0].special);
  EXPECT_EQ(find("system.txt").attributes, stored_ ? kSystem : kNormal);
}

TEST_F(DirListing, TheMatchersOwnCharactersStandForThemselves) {
  tree_.Write("n#1.txt", "x");
  tree_.Write("n11.txt", "x");
  tree_.Write("[x].txt", "x");
  tree_.Write("x.txt", "x");
  EXPECT_EQ(List({.pattern = "n#1.txt"}), Names{"n#1.txt"});
  EXPECT_EQ(List({.pattern = "[x].txt"}), Names{"[x].txt"});
}

// An entry spelled exactly as the pattern is its one match, wildcards or not, as
// is an entry listed byte for byte by that spelling; without one the pattern
// matches as before. "*" and "*.*" list every entry even beside a file of that name.
TEST_F(DirListing, AnExactlySpelledEntryIsTheOnlyMatch) {
  test::TempTree tree;
  for (const char* name : {"a.txt", "A.txt", "q?.txt", "qa.txt", "*", "\xE6\x97\xA5.txt"}) {
    tree.Write(name, "");
  }
  const struct {
    const char* pattern;
    Names listed;
  } cases[] = {
      {"a.txt", {"a.txt"}},
      {"A.txt", {"A.txt"}},
      {"a.TXT", {"A.txt", "a.txt"}},
      {"q?.txt", {"q?.txt"}},
      {"Q?.txt", {"q?.txt", "qa.txt"}},
      {"\xE6\x97\xA5.txt", {"\xE6\x97\xA5.txt"}},
      {"?.txt", {"A.txt", "a.txt"}},
      {"*", {"*", "A.txt", "a.txt", "q?.txt", "qa.txt", "\xE6\x97\xA5.txt"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScriptNames(ListDirectory(tree.Path(), {.pattern = c.pattern})), c.listed)
        << c.pattern;
  }
}

TEST_F(DirListing, NamesThatDifferOnlyInCaseFollowTheirBytes) {
  test::TempTree tree;
  for (const char* name : {"b", "B", "a", "A", "\xC3\xA4", "\xC3\x84"}) tree.Write(name, "");
  EXPECT_EQ(ScriptNames(ListDirectory(tree.Path(), {})),
            (Names{"A", "a", "B", "b", "\xC4", "\xE4"}));
}

TEST_F(DirListing, WhatCannotBeReadListsNothing) {
  for (const std::string& folder :
       {tree_.Path("fehlt"), tree_.Path("A.txt"), tree_.Path("tot.txt")}) {
    EXPECT_TRUE(ListDirectory(folder, {.filter = kAny}).empty()) << folder;
  }
  tree_.Write("zu/x.txt", "x");
  fs::permissions(tree_.Path("zu"), fs::perms::none);
  // The administrator reads every folder; anyone else finds this one closed.
  const Names want = access(tree_.Path("zu").c_str(), R_OK) == 0 ? Names{"x.txt"} : Names{};
  EXPECT_EQ(ScriptNames(ListDirectory(tree_.Path("zu"), {})), want);
  fs::permissions(tree_.Path("zu"), fs::perms::owner_all);
}

TEST_F(DirListing, TheCurrentFolderIsTheEmptyFolder) {
  const std::string saved = CurrentFolder();
  ASSERT_TRUE(SetCurrentFolder(tree_.Path("Ordner")));
  tree_.Write("Ordner/hier.txt", "");
  EXPECT_EQ(ScriptNames(ListDirectory("", {.pattern = "*.txt"})), Names{"hier.txt"});
  SetCurrentFolder(saved);
}

}  // namespace
}  // namespace qz
