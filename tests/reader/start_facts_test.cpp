#include "platform/files/start_facts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/dir_listing.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "reader/file_search.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

// A folder with names in mixed case, a hidden file, a subfolder, a link to it
// and a link whose target is missing; mapped as drive T:.
class StartFactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.Write("daten/Brief.txt", "Hallo");
    tree_.Write("daten/brief.TXT", "x");
    tree_.Write("daten/.versteckt", "x");
    tree_.Write("daten/Gr\xC3\xB6\xC3\x9F"
                "e.txt",
                "xy");
    tree_.Write("Bilder/Urlaub/Strand.JPG", "x");
    tree_.MakeDir("daten/Unter");
    ASSERT_EQ(symlink("Unter", tree_.Path("daten/Verweis").c_str()), 0);
    ASSERT_EQ(symlink("fehlt", tree_.Path("daten/Tot").c_str()), 0);
    ASSERT_EQ(symlink("Bilder/Urlaub", tree_.Path("Link").c_str()), 0);
    ASSERT_TRUE(Drives().Set('T', tree_.Path()));
  }
  void TearDown() override {
    ForgetStartFacts();
    Drives() = savedDrives_;
  }

  // What the call gives with the start's facts kept, beside what it gives asked
  // each time.
  template <typename Call>
  void ExpectSameKept(Call call) {
    const auto asked = call();
    KeepStartFacts();
    const auto once = call();
    const auto again = call();
    ForgetStartFacts();
    EXPECT_EQ(once, asked);
    EXPECT_EQ(again, asked);
  }

  DriveTable savedDrives_ = Drives();
  test::TempTree tree_;
};

// Every field of a listing, to compare two listings whole.
std::vector<std::string> Fields(const std::vector<DirEntry>& entries) {
  std::vector<std::string> fields;
  for (const DirEntry& e : entries) {
    fields.push_back(e.name + "|" + e.scriptName + "|" + std::to_string(e.attributes) + "|" +
                     std::to_string(e.link) + std::to_string(e.broken) +
                     std::to_string(e.special) + "|" + std::to_string(e.size));
  }
  return fields;
}

TEST_F(StartFactsTest, AKeptFolderListsAsTheFolderItself) {
  const std::string folder = tree_.Path("daten");
  for (const char* pattern : {"*", "*.*", "*.txt", "Brief.txt", "BRIEF.TXT", "brief.TXT", "B*",
                              "Gr\xF6\xDF"
                              "e.txt",
                              "fehlt", ".versteckt", "Verweis", "Tot", "*eis", "?ot"}) {
    for (const int32_t filter : {0, fileattr::kHidden, fileattr::kFolder, fileattr::kAny}) {
      for (const bool details : {false, true}) {
        for (const bool firstOnly : {false, true}) {
          const ListRequest request{
              .pattern = pattern, .filter = filter, .details = details, .firstOnly = firstOnly};
          SCOPED_TRACE(std::string(pattern) + " filter " + std::to_string(filter));
          ExpectSameKept([&] { return Fields(ListDirectory(folder, request)); });
          ExpectSameKept([&] { return Fields(ListDirectory(folder + "/", request)); });
        }
      }
    }
  }
  ExpectSameKept([&] { return Fields(ListDirectory(tree_.Path("fehlt"), {})); });
}

TEST_F(StartFactsTest, PathsMapAsWithoutKeptFacts) {
  for (const char* path :
       {"T:\\daten\\Brief.txt", "T:\\DATEN\\BRIEF.TXT", "T:\\daten\\brief.txt",
        "T:\\daten\\BRIEF.txt", "T:\\daten\\neu.txt", "T:\\DATEN\\NEU\\a.txt",
        "T:\\daten\\verweis\\", "T:\\daten\\TOT", "T:\\daten\\GR\xD6\xDF"
                                                 "E.TXT",
        "T:\\link\\STRAND.jpg", "T:\\Link\\..\\Urlaub\\STRAND.jpg", "T:\\Link\\..\\daten\\x",
        "T:\\daten\\.\\brief.txt", "T:\\daten\\Brief.txt\\mehr", "T:\\", "T:\\fehlt\\a"}) {
    SCOPED_TRACE(path);
    ExpectSameKept([&] { return MapPath(path); });
    ExpectSameKept([&] { return FindFilePath(path); });
  }
}

// An entry that admits every attribute needs only the entry: the same answers
// as from its attributes, and the hidden filter still reads them.
TEST_F(StartFactsTest, AnEntryExistsWhereItHasAttributes) {
  for (const char* path :
       {"T:\\daten\\Brief.txt", "T:\\DATEN\\brief.txt", "T:\\daten\\fehlt", "T:\\daten\\Tot",
        "T:\\daten\\Tot\\", "T:\\daten\\Brief.txt\\", "T:\\daten\\Unter\\", "T:\\daten\\Verweis\\",
        "T:\\daten\\.versteckt", "T:\\daten", "T:\\daten\\..\\Bilder", "Q:\\a"}) {
    const std::optional<std::string> native = MapPath(path);
    const bool hasAttributes = native && GetFileAttributes(*native) >= 0;
    EXPECT_EQ(FileExists(path), hasAttributes) << path;
    ExpectSameKept([&] { return FileExists(path); });
  }
  EXPECT_FALSE(FileExists("T:\\daten\\.versteckt", 0));
  EXPECT_TRUE(FileExists("T:\\daten\\.versteckt", fileattr::kHidden));
}

// The start's view stays as it read it until it is forgotten; a relative folder
// (the current folder may change) is never kept.
TEST_F(StartFactsTest, WhatIsKeptIsForgottenWhenTheStartEnds) {
  const std::string folder = tree_.Path("daten");
  const auto names = [&folder] { return ListDirectory(folder, {.pattern = "neu*"}).size(); };
  KeepStartFacts();
  EXPECT_EQ(names(), 0u);
  tree_.Write("daten/neu.txt", "x");
  EXPECT_EQ(names(), 0u);
  EXPECT_FALSE(MapPath("T:\\daten\\NEU.TXT") == tree_.Path("daten/neu.txt"));
  const std::string savedFolder = CurrentFolder();
  ASSERT_TRUE(SetCurrentFolder(tree_.Path("Bilder")));
  EXPECT_EQ(ListDirectory("", {.pattern = "neu*"}).size(), 0u);
  tree_.Write("Bilder/neu.txt", "x");
  EXPECT_EQ(ListDirectory("", {.pattern = "neu*"}).size(), 1u);
  SetCurrentFolder(savedFolder);
  ForgetStartFacts();
  EXPECT_EQ(names(), 1u);
  EXPECT_EQ(MapPath("T:\\daten\\NEU.TXT"), tree_.Path("daten/neu.txt"));
  EXPECT_FALSE(StartFactsKept());
}

TEST_F(StartFactsTest, AFactIsAskedOnceWhileKeptAndEveryTimeOtherwise) {
  int asked = 0;
  StartFact<int> fact;
  const auto ask = [&asked] { return ++asked; };
  EXPECT_EQ(fact.Get(ask), 1);
  EXPECT_EQ(fact.Get(ask), 2);
  KeepStartFacts();
  EXPECT_EQ(fact.Get(ask), 3);
  EXPECT_EQ(fact.Get(ask), 3);
  ForgetStartFacts();
  EXPECT_EQ(fact.Get(ask), 4);
  KeepStartFacts();
  EXPECT_EQ(fact.Get(ask), 5);  // kept earlier is not kept now
  ForgetStartFacts();
}

}  // namespace
}  // namespace qz
