#include "reader/file_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

// Sets an environment variable for the lifetime of the object, then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// A file in the program folder (the folder of the test binary), removed afterwards.
class ProgramFolderFile {
 public:
  explicit ProgramFolderFile(const std::string& name) : path_(ProgramFolder() + name) {
    std::ofstream(path_) << "x";
  }
  ~ProgramFolderFile() { std::filesystem::remove(path_); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// One place per search step: the current folder, the script's folder, the Windows
// folder, an absolute PATH folder and one written relative to the script folder.
class FindFilePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"cwd", "script/bin", "win", "path"}) tree_.MakeDir(folder);
    ASSERT_TRUE(SetCurrentFolder(tree_.Path("cwd")));
    CurrentScript().FN = tree_.Path("script/Test.qz4");
  }
  void TearDown() override {
    SetCurrentFolder(savedFolder_);
    Drives() = savedDrives_;
  }

  std::string Script(const char* relative) const { return ToScriptPath(tree_.Path(relative)); }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  std::string savedFolder_ = CurrentFolder();
  DriveTable savedDrives_ = Drives();
  test::TempTree tree_;
  ScopedEnv home_{"QUAZOR_HOME", tree_.Path("win")};
  ScopedEnv path_{"PATH", tree_.Path("path") + ": bin :/nirgends"};
};

TEST_F(FindFilePathTest, SearchesThePlacesInOrder) {
  // Each name lies in two places; the earlier place of the search order wins.
  tree_.Write("cwd/a.txt", "");
  tree_.Write("script/a.txt", "");
  tree_.Write("script/b.txt", "");
  tree_.Write("win/b.txt", "");
  tree_.Write("win/d.txt", "");
  tree_.Write("path/d.txt", "");
  tree_.Write("path/e.txt", "");
  tree_.Write("script/bin/e.txt", "");
  tree_.Write("script/bin/f.txt", "");

  EXPECT_EQ(FindFilePath("a.txt"), ToScriptPath(CurrentFolder()) + "a.txt");
  EXPECT_EQ(FindFilePath("b.txt"), Script("script/b.txt"));
  EXPECT_EQ(FindFilePath("d.txt"), Script("win/d.txt"));
  EXPECT_EQ(FindFilePath("e.txt"), Script("path/e.txt"));
  EXPECT_EQ(FindFilePath("f.txt"), Script("script/bin/f.txt"));
}

TEST_F(FindFilePathTest, ProgramFolderComesBeforeTheWindowsFolder) {
  const std::string name = "qz-find-" + std::to_string(getpid()) + ".txt";
  ProgramFolderFile inProgramFolder(name);
  tree_.Write("win/" + name, "");
  EXPECT_EQ(FindFilePath(name), ToScriptPath(inProgramFolder.Path()));
}

TEST_F(FindFilePathTest, AScriptWithoutFolderSkipsOnlyThatPlace) {
  CurrentScript().FN = "OhneOrdner.qz4";
  tree_.Write("path/g.txt", "");
  EXPECT_EQ(FindFilePath("g.txt"), Script("path/g.txt"));
  EXPECT_EQ(FindFilePath("nirgendwo.txt"), "nirgendwo.txt");
}

TEST_F(FindFilePathTest, MatchesWithoutCaseAndAnswersInTheFileSystemsSpelling) {
  tree_.Write("script/Daten.txt", "");
  tree_.Write("script/Sub/Bild.BMP", "");
  EXPECT_EQ(FindFilePath("\"DATEN.TXT\""), Script("script/Daten.txt"));
  EXPECT_EQ(FindFilePath("sub\\bild.bmp"), Script("script/Sub/Bild.BMP"));
  EXPECT_EQ(FindFilePath(ToScriptPath(tree_.Path("SCRIPT/daten.txt"))), Script("script/Daten.txt"));
}

TEST_F(FindFilePathTest, NamesWithADriveAreTakenAsTheyStand) {
  ASSERT_TRUE(Drives().Set('T', tree_.Path()));
  tree_.Write("script/Daten.txt", "");
  tree_.Write("cwd/Daten.txt", "");

  EXPECT_EQ(FindFilePath("T:\\SCRIPT\\daten.txt"), Script("script/Daten.txt"));
  EXPECT_EQ(FindFilePath("T:\\script\\"), "T:\\script\\");
  // Not looked for elsewhere, although the current folder holds that name.
  EXPECT_EQ(FindFilePath("T:\\daten.txt"), "T:\\daten.txt");
}

TEST_F(FindFilePathTest, RelativeFolderPathsInTheCurrentFolderNeedAProgramOrScriptCopy) {
  tree_.Write("cwd/nur/hier.txt", "");
  tree_.Write("cwd/auch/dort.txt", "");
  tree_.Write("script/auch/dort.txt", "");
  EXPECT_EQ(FindFilePath("nur\\hier.txt"), "nur\\hier.txt");
  EXPECT_EQ(FindFilePath("auch/dort.txt"), Script("script/auch/dort.txt"));
}

TEST_F(FindFilePathTest, DotStepsAreResolved) {
  tree_.Write("script/daten.txt", "");
  EXPECT_EQ(FindFilePath("..\\script\\.\\DATEN.txt"), Script("script/daten.txt"));
}

TEST_F(FindFilePathTest, PatternsGiveTheFirstMatchingEntry) {
  tree_.Write("cwd/b.log", "");
  tree_.Write("cwd/a.log", "");
  EXPECT_EQ(FindFilePath("*.LOG"), ToScriptPath(CurrentFolder()) + "a.log");
}

TEST_F(FindFilePathTest, NotFoundGivesTheNameCleanedOfQuotes) {
  EXPECT_EQ(FindFilePath("\"fehlt.txt\""), "fehlt.txt");
  EXPECT_EQ(FindFilePath("\"a\"b\"c\""), "abc");
  EXPECT_EQ(FindFilePath(""), "");
  EXPECT_EQ(FindFilePath("\"\""), "");
}

TEST_F(FindFilePathTest, ResourceNamesMapToTheirExtractedCopy) {
  const std::string copy = tree_.Write("TMP1.bmp", "");
  FileSearch().GetResourcePath = [&](const std::string& name) {
    return name == "bild.bmp" ? ToScriptPath(copy) : name;
  };
  EXPECT_EQ(FindFilePath("\"bild.bmp\""), ToScriptPath(copy));
  EXPECT_EQ(FindFilePath("anderes.bmp"), "anderes.bmp");
}

class FileExistsTest : public ::testing::Test {
 protected:
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempTree tree_;
};

TEST_F(FileExistsTest, AdmitsEntriesByTheAttributeMask) {
  const std::string file = tree_.Write("Datei.txt", "");
  const std::string hidden = tree_.Write(".versteckt", "");
  const std::string folder = tree_.MakeDir("Ordner");
  struct Case {
    std::string path;
    int32_t mask;
    bool want;
  };
  const std::vector<Case> cases = {
      {file, 0, true},
      {file, fileattr::kAny, true},
      {ToScriptPath(tree_.Path("DATEI.TXT")), 0, true},
      {hidden, fileattr::kFolder, false},
      {hidden, fileattr::kHidden, true},
      {folder, 0, false},
      {folder, fileattr::kFolder, true},
      {folder + "/", fileattr::kFolder, true},
      {folder + "/", 0, false},
      {tree_.Path("fehlt.txt"), fileattr::kAny, false},
      {"", fileattr::kAny, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileExists(c.path, c.mask), c.want) << c.path << " " << c.mask;
}

TEST_F(FileExistsTest, PatternsInTheLastPartMatchWithoutCase) {
  tree_.Write("Bericht.TXT", "");
  tree_.Write("ohnepunkt", "");
  tree_.Write("a1b.dat", "");
  tree_.Write("[x].txt", "");
  tree_.Write(".geheim.cfg", "");
  tree_.MakeDir("Bilder");
  struct Case {
    const char* pattern;
    int32_t mask;
    bool want;
  };
  const std::vector<Case> cases = {
      {"*.txt", 0, true},  {"b?richt.*", 0, true}, {"ohne*.*", 0, true}, {"ohne.*", 0, false},
      {"*.doc", 0, false}, {"a?b.*", 0, true},     {"a#b.*", 0, false},  {"[ab]*", 0, false},
      {"[x]*", 0, true},   {"*.cfg", 0, false},    {"*.cfg", 2, true},   {"bild*", 0, false},
      {"bild*", 16, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileExists(tree_.Path(c.pattern), c.mask), c.want) << c.pattern << " " << c.mask;
  }
}

// Hidden and system files by their stored attributes, by name and by pattern;
// where the file system keeps no stored attributes they are normal files.
TEST_F(FileExistsTest, StoredAttributesCountAsTheNameDoes) {
  const std::string system = tree_.Write("system.dat", "");
  const std::string hidden = tree_.Write("versteckt.dat", "");
  const bool stored = SetFileAttributes(system, fileattr::kSystem) &&
                      SetFileAttributes(hidden, fileattr::kHidden) &&
                      GetFileAttributes(system) == fileattr::kSystem;
  struct Case {
    std::string path;
    int32_t mask;
    bool wantWhereStored;
  };
  const std::vector<Case> cases = {
      {system, 0, false},
      {system, fileattr::kSystem, true},
      {tree_.Path("SYST*.*"), fileattr::kHidden, false},
      {tree_.Path("syst*.*"), fileattr::kSystem, true},
      {hidden, fileattr::kSystem | fileattr::kFolder, false},
      {hidden, fileattr::kHidden, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileExists(c.path, c.mask), stored ? c.wantWhereStored : true)
        << c.path << " " << c.mask;
  }
}

TEST_F(FileExistsTest, LeavesNoErrorPending) {
  qz::Run().gError = {5, "Fehler"};
  EXPECT_FALSE(FileExists(tree_.Path("fehlt")));
  EXPECT_FALSE(qz::Run().gError.Pending());
  qz::Run().gError = {5, "Fehler"};
  EXPECT_TRUE(FileExists(tree_.Path()));
  EXPECT_FALSE(qz::Run().gError.Pending());
}

TEST(SystemFolders, AreTheFoldersWithoutATrailingSeparator) {
  test::TempTree tree;
  ScopedEnv home("QUAZOR_HOME", tree.Path("Windows"));
  EXPECT_EQ(GetWinDir(), ToScriptPath(tree.Path("Windows")));
  std::string programFolder = ToScriptPath(ProgramFolder());
  programFolder.pop_back();
  EXPECT_EQ(GetSysDir(), programFolder);
}

}  // namespace
}  // namespace qz
