// The folder command with the real folder services on a temporary tree: create
// with parents, the three ways of deleting, the error report of a failure, and
// the folders no deletion of contents may touch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "commands/inline/inline_commands.h"
#include "core/errors/last_error.h"
#include "core/run/dispatch.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "platform/fault.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "support/run_fixture.h"
#include "support/temp_home.h"
#include "system/folders/folders.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

class FolderCommand : public RunFixture {
 protected:
  FolderCommand() {
    Dispatch().commands[kFolderCommand] = FolderCmd;
    InstallFolderServices();
    Answer({"Ignorieren", "Ignorieren", "Ignorieren"});
  }
  ~FolderCommand() override { Drives().Set('D', ""); }

  // Runs the folder command on one line; the texts of the error boxes it showed.
  std::vector<std::string> Folder(const std::string& path,
                                  std::initializer_list<const char*> options) {
    clScriptLine line;
    line.Command = kFolderCommand;
    line.SetOption(" ", path);
    for (const char* option : options) line.SetOption(option, "", true);
    FolderCmd(line);
    std::vector<std::string> texts;
    for (const DialogEntry& box : Dialogs()) texts.push_back(box.title + ": " + box.text);
    return texts;
  }
  // The text of the error box for a failed action: the action, the path and the
  // description of the error number it left.
  static std::string Report(const std::string& action, const std::string& path, int number) {
    return "Fehler: " + action + " des Verzeichnisses\r\n" + path + "\r\n" +
           AnsiToUtf8(ErrorDescription(number));
  }
  // A folder with a file and a subfolder with a file.
  std::string Filled(const std::string& name) {
    tree_.Write(name + "/a.txt", "a");
    tree_.Write(name + "/sub/b.txt", "b");
    return tree_.Path(name);
  }
};

TEST_F(FolderCommand, CreatesTheFolderWithItsParentsAndDropsATrailingBackslash) {
  const std::string path = tree_.Path("neu") + "\\eins\\zwei\\";
  EXPECT_TRUE(Folder(path, {"A"}).empty());
  EXPECT_TRUE(fs::is_directory(tree_.Path("neu/eins/zwei")));
  EXPECT_TRUE(Folder(path, {"A"}).empty());  // an existing folder is no failure
}

TEST_F(FolderCommand, CreatingWhereAFileStandsIsReported) {
  const std::string file = tree_.Write("datei", "x");
  EXPECT_EQ(Folder(file + "\\", {"A"}),
            (std::vector<std::string>{Report("Anlegen", file, err::kPathNotFound)}));
}

TEST_F(FolderCommand, DeletesWhenEmptyWithContentsOrOnlyTheContents) {
  tree_.MakeDir("leer");
  EXPECT_TRUE(Folder(tree_.Path("leer"), {"L"}).empty());
  EXPECT_FALSE(fs::exists(tree_.Path("leer")));

  const std::string all = Filled("alles");
  EXPECT_TRUE(Folder(all, {"I"}).empty());
  EXPECT_FALSE(fs::exists(all));

  const std::string contents = Filled("inhalt");
  EXPECT_TRUE(Folder(contents, {"C"}).empty());
  EXPECT_TRUE(fs::is_directory(contents));
  EXPECT_TRUE(fs::is_empty(contents));
}

TEST_F(FolderCommand, TheFirstActionInTheOrderALICWins) {
  const std::string full = Filled("voll");
  EXPECT_EQ(Folder(full, {"I", "L"}),
            (std::vector<std::string>{Report("Löschen (wenn leer)", full, err::kPathFileAccess)}));
  EXPECT_TRUE(fs::exists(full + "/a.txt"));
}

TEST_F(FolderCommand, FailuresAreReportedWithTheActionAndThePath) {
  struct Case {
    std::string path;
    const char* option;
    std::string message;
  };
  const Case cases[] = {
      {tree_.Path("fehlt"), "I", "Löschen samt Inhalt"},
      {tree_.Path("fehlt"), "C", "Löschen"},
      {"Q:\\Daten", "A", "Anlegen"},  // a drive without a mapping
  };
  for (const Case& c : cases) {
    Answer({"Ignorieren"});
    EXPECT_EQ(Folder(c.path, {c.option}),
              (std::vector<std::string>{Report(c.message, c.path, err::kPathNotFound)}))
        << c.path;
    EXPECT_EQ(LastError().Number, err::kPathNotFound) << c.path;
  }
}

TEST_F(FolderCommand, TheHomeFolderAndADriveRootAreNeverEmptied) {
  const std::string home = Filled("home");
  const EnvScope homeScope("HOME", home);
  const std::string drive = Filled("laufwerk");
  ASSERT_TRUE(Drives().Set('D', drive));
  struct Case {
    std::string path;
    const char* option;
    const char* message;
  };
  const Case cases[] = {
      {home, "I", "Löschen samt Inhalt"}, {home, "C", "Löschen"},
      {home + "/sub/..", "C", "Löschen"}, {"D:\\sub\\..", "C", "Löschen"},
      {"D:", "I", "Löschen samt Inhalt"}, {home, "L", "Löschen (wenn leer)"},
  };
  for (const Case& c : cases) {
    Answer({"Ignorieren"});
    EXPECT_EQ(Folder(c.path, {c.option}),
              (std::vector<std::string>{Report(c.message, c.path, err::kPermissionDenied)}))
        << c.path;
  }
  EXPECT_TRUE(fs::exists(home + "/sub/b.txt"));
  EXPECT_TRUE(fs::exists(drive + "/sub/b.txt"));
}

TEST_F(FolderCommand, RootsAndMountPointsAreProtected) {
  EXPECT_TRUE(IsProtectedFolder("/"));
  EXPECT_TRUE(IsProtectedFolder("/proc"));  // a mount point
  EXPECT_TRUE(IsProtectedFolder("/proc/../"));
  EXPECT_FALSE(IsProtectedFolder(tree_.Path()));
  EXPECT_FALSE(IsProtectedFolder(tree_.Path("fehlt")));
}

TEST_F(FolderCommand, ALinkToAProtectedFolderIsProtectedAndDeletingTheLinkKeepsItsTarget) {
  const std::string home = Filled("home");
  const EnvScope homeScope("HOME", home);
  fs::create_directory_symlink(home, tree_.Path("verweis"));
  EXPECT_TRUE(IsProtectedFolder(tree_.Path("verweis")));
  const std::string target = Filled("ziel");
  fs::create_directory_symlink(target, tree_.Path("link"));
  EXPECT_TRUE(Folder(tree_.Path("link"), {"I"}).empty());
  EXPECT_FALSE(fs::exists(tree_.Path("link")));
  EXPECT_TRUE(fs::exists(target + "/sub/b.txt"));
}

TEST_F(FolderCommand, DeletingWhenEmptyTakesEmptySubfoldersUpToTheFirstFile) {
  for (const char* folder : {"leer/a/b", "leer/c"}) tree_.MakeDir(folder);
  EXPECT_TRUE(Folder(tree_.Path("leer"), {"L"}).empty());
  EXPECT_FALSE(fs::exists(tree_.Path("leer")));

  for (const char* folder : {"teil/a_leer/x", "teil/c_leer"}) tree_.MakeDir(folder);
  tree_.Write("teil/b_voll/tief/.versteckt", "x");  // a hidden file counts like any other
  EXPECT_EQ(Folder(tree_.Path("teil"), {"L"}),
            (std::vector<std::string>{
                Report("Löschen (wenn leer)", tree_.Path("teil"), err::kPathFileAccess)}));
  EXPECT_FALSE(fs::exists(tree_.Path("teil/a_leer")));
  EXPECT_TRUE(fs::exists(tree_.Path("teil/b_voll/tief/.versteckt")));
  EXPECT_TRUE(fs::exists(tree_.Path("teil/c_leer")));
}

TEST_F(FolderCommand, ContentsOfEveryKindAreDeleted) {
  tree_.Write("alles/fest.txt", "x");
  fs::permissions(tree_.Path("alles/fest.txt"), fs::perms::all, fs::perm_options::remove);
  tree_.Write("alles/.git/config", "x");
  tree_.Write(
      "alles/\xC3\x9C"
      "bung/\xE4rger\xFF.txt",
      "x");  // umlauts, and bytes that are no UTF-8
  const std::string system = tree_.Write("alles/system.dat", "x");
  SetFileAttributes(system, fileattr::kSystem | fileattr::kReadOnly);
  for (const char* option : {"C", "I"}) {
    EXPECT_TRUE(Folder(tree_.Path("alles") + "//", {option}).empty()) << option;
    EXPECT_EQ(fs::exists(tree_.Path("alles")), std::string(option) == "C") << option;
    if (fs::exists(tree_.Path("alles"))) {
      EXPECT_TRUE(fs::is_empty(tree_.Path("alles")));
    }
  }
}

// Links are entries of their folder: deleting removes the link and never enters
// its target, so a link back up the tree ends nothing but itself.
TEST_F(FolderCommand, LinksAreRemovedAndTheirTargetsKept) {
  const std::string outside = Filled("draussen");
  for (const char* option : {"I", "C"}) {
    tree_.MakeDir("baum/sub");
    fs::create_directory_symlink(outside, tree_.Path("baum/sub/nach_draussen"));
    fs::create_directory_symlink(tree_.Path("baum"), tree_.Path("baum/sub/zurueck"));
    fs::create_symlink(outside + "/a.txt", tree_.Path("baum/datei_link"));
    fs::create_symlink(tree_.Path("fehlt"), tree_.Path("baum/ins_leere"));
    EXPECT_TRUE(Folder(tree_.Path("baum"), {option}).empty()) << option;
    EXPECT_TRUE(fs::exists(outside + "/sub/b.txt")) << option;
    EXPECT_TRUE(fs::exists(outside + "/a.txt")) << option;
    std::error_code ignored;
    fs::remove(tree_.Path("baum"), ignored);
  }
  tree_.MakeDir("nur_link");
  fs::create_directory_symlink(outside, tree_.Path("nur_link/x"));
  EXPECT_EQ(Folder(tree_.Path("nur_link"), {"L"}),
            (std::vector<std::string>{
                Report("Löschen (wenn leer)", tree_.Path("nur_link"), err::kPathFileAccess)}));
}

TEST_F(FolderCommand, EmptyingALinkedFolderKeepsTheLinkAndItsFolder) {
  const std::string target = Filled("ziel");
  fs::create_directory_symlink(target, tree_.Path("link"));
  EXPECT_TRUE(Folder(tree_.Path("link") + "/", {"C"}).empty());
  EXPECT_TRUE(fs::is_symlink(tree_.Path("link")));
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_TRUE(fs::is_empty(target));
}

TEST_F(FolderCommand, AnEmptyPathIsReportedBeforeTheFailedAction) {
  for (const std::string& path : {std::string(), std::string("   ")}) {
    Answer({"Ignorieren", "Ignorieren"});
    EXPECT_EQ(Folder(path, {"I"}),
              (std::vector<std::string>{
                  "Verzeichnis löschen: Kein Verzeichnis zum Löschen angegeben",
                  "Fehler: Löschen samt Inhalt des Verzeichnisses\r\n" + AnsiToUtf8(path)}))
        << "[" << path << "]";
  }
}

TEST_F(FolderCommand, AFileWhereAFolderIsExpectedIsNotDeleted) {
  const std::string file = tree_.Write("datei", "x");
  for (const char* option : {"L", "I", "C"}) {
    Answer({"Ignorieren"});
    EXPECT_EQ(Folder(file, {option}).size(), 1u) << option;
    EXPECT_EQ(LastError().Number, err::kPathNotFound) << option;
  }
  EXPECT_TRUE(fs::exists(file));
}

// Deleting a folder of a drive on the drive of the current folder leaves the
// current folder at the drive's root; another drive's current folder stays.
TEST_F(FolderCommand, ADriveFolderLeavesTheCurrentFolderAtItsDrivesRoot) {
  const std::string saved = CurrentFolder();
  ASSERT_TRUE(Drives().Set('D', tree_.Path("d")));
  tree_.MakeDir("d/bleibt");
  tree_.MakeDir("anderswo");
  struct Case {
    std::string current;
    std::string want;
  };
  const Case cases[] = {
      {tree_.Path("d/bleibt"), tree_.Path("d") + "/"},
      {tree_.Path("anderswo"), tree_.Path("anderswo") + "/"},
  };
  for (const Case& c : cases) {
    tree_.MakeDir("d/weg");
    ASSERT_TRUE(SetCurrentFolder(c.current));
    EXPECT_TRUE(Folder("D:\\weg\\", {"I"}).empty());
    EXPECT_EQ(CurrentFolder(), c.want);
    EXPECT_FALSE(fs::exists(tree_.Path("d/weg")));
  }
  SetCurrentFolder(saved);
}

}  // namespace
}  // namespace qz::test
