#include "platform/files/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "support/temp_tree.h"

namespace qz {
namespace {
namespace fs = std::filesystem;

// A tree with names in mixed case, mapped as drive T:; the drive table and the
// current folder are restored afterwards.
class MapPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.Write("daten/Brief.txt", "x");
    tree_.Write("Bilder/Urlaub/Strand.JPG", "x");
    tree_.Write(
        "Gr\xC3\xB6\xC3\x9F"
        "e/x.txt",
        "x");                              // "Größe" in UTF-8
    tree_.Write("\xE6\x97\xA5.txt", "x");  // a name Windows-1252 cannot hold
    ASSERT_TRUE(Drives().Set('T', tree_.Path()));
    ASSERT_TRUE(Drives().Set('Q', ""));
  }
  void TearDown() override {
    Drives() = savedDrives_;
    SetCurrentFolder(savedFolder_);
  }
  std::string T(const std::string& rest) const { return tree_.Path() + rest; }

  DriveTable savedDrives_ = Drives();
  std::string savedFolder_ = CurrentFolder();
  test::TempTree tree_;
};

// The path as given: a path that is its own native form is taken as it
// stands, any other is converted name by name; both give what the names
// converted one by one give, and neither looks at the disk (DATEN is not found
// as daten).
TEST_F(MapPathTest, APathAsGivenIsEachNameConverted) {
  const struct {
    std::string script;
    std::optional<std::string> native;
  } cases[] = {
      {"/tmp/a.txt", "/tmp/a.txt"},
      {"a.txt", "a.txt"},
      {"ordner/unter/a.txt", "ordner/unter/a.txt"},
      {"./a", "./a"},
      {"../x/./y", "../x/./y"},
      {"/", "/"},
      {"/tmp/ordner/", "/tmp/ordner/"},
      {"/tmp//a.txt", "/tmp/a.txt"},
      {"ordner\\a.txt", "ordner/a.txt"},
      {"\\tmp\\a.txt", "/tmp/a.txt"},
      {"Gr\xF6\xDF"
       "e.txt",
       "Gr\xC3\xB6\xC3\x9F"
       "e.txt"},
      {"T:\\DATEN\\Brief.txt", T("/DATEN/Brief.txt")},
      {"T:a.txt", T("/a.txt")},
      {"Q:\\a.txt", std::nullopt},
      {"//server/a.txt", std::nullopt},
      {"1:a", "1:a"},
      {"", std::nullopt},
      {std::string("a\0b", 3), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NativeAsGiven(c.script), c.native) << c.script;
}

TEST_F(MapPathTest, FindsEachComponentWithTheSpellingOnDisk) {
  struct Case {
    const char* script;
    const char* native;  // below the tree
  } cases[] = {
      {"T:\\Daten\\BRIEF.TXT", "/daten/Brief.txt"},
      {"t:/daten/Brief.txt", "/daten/Brief.txt"},
      {"T:\\\\daten//\\brief.txt", "/daten/Brief.txt"},
      {"T:bilder\\URLAUB\\strand.jpg", "/Bilder/Urlaub/Strand.JPG"},
      {"T:\\GR\xD6\xDF"
       "E\\X.TXT",
       "/Gr\xC3\xB6\xC3\x9F"
       "e/x.txt"},  // ß has no capital
      {"T:\\DATEN\\neu.txt", "/daten/neu.txt"},
      {"T:\\daten\\FEHLT\\brief.TXT", "/daten/FEHLT/brief.TXT"},
      {"T:\\daten\\brief.txt\\mehr", "/daten/Brief.txt/mehr"},
      {"T:\\daten\\..\\BILDER\\.\\urlaub", "/daten/../Bilder/./Urlaub"},
      {"T:\\DATEN\\", "/daten/"},
      {"T:\\?.txt", "/?.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapPath(c.script), T(c.native)) << c.script;
  }
}

TEST_F(MapPathTest, DriveRootsAndAbsolutePaths) {
  EXPECT_EQ(MapPath("C:"), "/");
  EXPECT_EQ(MapPath("c:\\"), "/");
  EXPECT_EQ(MapPath("C:\\TMP\\.."), "/tmp/..");
  EXPECT_EQ(MapPath("T:"), T("/"));
  EXPECT_EQ(MapPath(ToScriptPath(tree_.Path()) + "\\DATEN/brief.TXT"), T("/daten/Brief.txt"));
  EXPECT_EQ(MapPath("\\"), "/");
}

TEST_F(MapPathTest, ExactNameWinsOverOtherSpellings) {
  tree_.Write("Mix.txt", "a");
  tree_.Write("MIX.txt", "b");
  EXPECT_EQ(MapPath("T:\\MIX.txt"), T("/MIX.txt"));
  EXPECT_EQ(MapPath("T:\\Mix.txt"), T("/Mix.txt"));
  std::optional<std::string> either = MapPath("T:\\mix.TXT");
  ASSERT_TRUE(either);
  EXPECT_TRUE(*either == T("/Mix.txt") || *either == T("/MIX.txt")) << *either;
}

// A name that is not valid UTF-8 is spelled byte for byte; the script finds it by
// that spelling in any case, and an entry of the same look in UTF-8 comes first.
TEST_F(MapPathTest, NamesThatAreNotUtf8AreSpelledByteForByte) {
  tree_.Write(
      "alt/Gr\xF6\xDF"
      "e.txt",
      "latin");                          // "Größe.txt" in an 8-bit code page
  tree_.Write("alt/\xFF\x81.dat", "x");  // bytes no UTF-8 text holds
  EXPECT_EQ(ToScriptPath(T("/alt/Gr\xF6\xDF"
                           "e.txt")),
            ToScriptPath(T("")) +
                "/alt/Gr\xF6\xDF"
                "e.txt");
  struct Case {
    std::string script;
    std::string native;
  };
  const Case cases[] = {
      {"T:\\alt\\Gr\xF6\xDF"
       "e.txt",
       "/alt/Gr\xF6\xDF"
       "e.txt"},
      {"T:\\ALT\\GR\xD6\xDF"
       "E.TXT",
       "/alt/Gr\xF6\xDF"
       "e.txt"},
      {"T:\\alt\\\xFF\x81.dat", "/alt/\xFF\x81.dat"},
      {"T:\\alt\\\x9F\x81.DAT", "/alt/\xFF\x81.dat"},  // Ÿ is ÿ without regard to case
  };
  for (const Case& c : cases) EXPECT_EQ(MapPath(c.script), T(c.native)) << c.script;

  tree_.Write(
      "alt/Gr\xC3\xB6\xC3\x9F"
      "e.txt",
      "utf-8");
  EXPECT_EQ(MapPath("T:\\alt\\Gr\xF6\xDF"
                    "e.txt"),
            T("/alt/Gr\xC3\xB6\xC3\x9F"
              "e.txt"));
}

// A name outside Windows-1252 lists as its UTF-8 bytes read as Windows-1252; that
// spelling finds the entry, in any case, and a new name spelled so gets the same
// bytes; an entry whose UTF-8 name reads so itself comes first.
TEST_F(MapPathTest, NamesOutsideTheCodePageMapFromTheirListedSpelling) {
  const std::string listed = ToScriptPath("\xE6\x97\xA5.txt");  // "日.txt"
  EXPECT_EQ(listed, "\xE6\x97\xA5.txt");
  EXPECT_EQ(MapPath("T:\\" + listed), T("/\xE6\x97\xA5.txt"));
  EXPECT_EQ(MapPath("T:\\\xC6\x97\xA5.TXT"), T("/\xE6\x97\xA5.txt"));  // Æ is æ
  EXPECT_EQ(MapPath("T:\\daten\\" + listed), T("/daten/\xE6\x97\xA5.txt"));
  EXPECT_EQ(NewNativeName(listed), "\xE6\x97\xA5.txt");
  EXPECT_EQ(NewNativeName("Gr\xF6\xDF"
                          "e"),
            "Gr\xC3\xB6\xC3\x9F"
            "e");
  tree_.Write("\xC3\xA6\xE2\x80\x94\xC2\xA5.txt", "x");  // "æ—¥.txt" in UTF-8
  EXPECT_EQ(MapPath("T:\\" + listed), T("/\xC3\xA6\xE2\x80\x94\xC2\xA5.txt"));
}

TEST(ToScriptPath, ConvertsEachComponentByItsOwnRule) {
  struct Case {
    std::string native;
    std::string script;
  };
  const Case cases[] = {
      {"/home/Gr\xC3\xB6\xC3\x9F"
       "e/a.txt",
       "/home/Gr\xF6\xDF"
       "e/a.txt"},
      // Names Windows-1252 cannot hold are taken byte for byte, never with a "?":
      // "日", "Łódź", "März" with a combining diaeresis; a lone "\xE4" is kept.
      {"/\xE6\x97\xA5/\xE4/", "/\xE6\x97\xA5/\xE4/"},
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA/a",
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA/a"},
      {"/x/Ma\xCC\x88rz.txt", "/x/Ma\xCC\x88rz.txt"},
      {"\xC3\xA4\xE2\x80\x94?.txt", "\xE4\x97?.txt"},  // "ä—?.txt" is held whole
      {"\xC3\xA4/\xC3/x", "\xE4/\xC3/x"},              // a cut sequence keeps its byte
      {"", ""},
      {"/", "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToScriptPath(c.native), c.script) << c.native;
}

TEST_F(MapPathTest, RelativePathsResolveAgainstTheCurrentFolderAndStayRelative) {
  ASSERT_TRUE(SetCurrentFolder(tree_.Path("Bilder")));
  EXPECT_EQ(MapPath("URLAUB\\strand.jpg"), "Urlaub/Strand.JPG");
  EXPECT_EQ(MapPath("..\\DATEN\\brief.txt"), "../daten/Brief.txt");
  EXPECT_EQ(MapPath(".\\urlaub"), "./Urlaub");
}

TEST_F(MapPathTest, RefusesWhatCannotBeMapped) {
  const std::string refused[] = {
      "",
      std::string("T:\\daten\\Brief.txt\0x", 20),
      "Q:\\Daten",
      "\\\\server\\share\\x.txt",
      "//server/share",
      std::string(40000, 'a'),
      std::string(40000, '\\'),
      "T:" + std::string(40000, '.'),
      [] {
        std::string dots;
        while (dots.size() < 40000) dots += "..\\";
        return dots;
      }(),
      std::string(PATH_MAX, 'a'),
      "T:\\" + std::string(2100, '\xE4'),  // fits as script text, too long as UTF-8
  };
  for (const std::string& path : refused) {
    EXPECT_EQ(MapPath(path), std::nullopt) << path.substr(0, 40);
  }
}

TEST(DriveTable, AcceptsLettersAndAbsoluteRootsOnly) {
  DriveTable drives;
  EXPECT_EQ(drives.Root('c'), "/");
  EXPECT_EQ(drives.Root('D'), std::nullopt);
  EXPECT_TRUE(drives.Set('d', "/mnt/daten"));
  EXPECT_EQ(drives.Root('D'), "/mnt/daten/");
  EXPECT_FALSE(drives.Set('1', "/x"));
  EXPECT_FALSE(drives.Set('E', "relativ"));
  EXPECT_EQ(drives.Root('E'), std::nullopt);
  EXPECT_TRUE(drives.Set('C', ""));
  EXPECT_EQ(drives.Root('C'), std::nullopt);
}

// A fill waits for the table's first use: it runs once, before the first read or
// the first change (so a script's own change stays the last), and may use the
// table itself.
TEST(DriveTable, AFillRunsOnceAtTheFirstUse) {
  for (const bool readFirst : {true, false}) {
    DriveTable drives;
    int fills = 0;
    drives.FillOnFirstUse([&drives, &fills] {
      ++fills;
      EXPECT_EQ(drives.Root('E'), std::nullopt);
      drives.Set('E', "/media/stick");
    });
    EXPECT_EQ(fills, 0);
    if (readFirst) {
      EXPECT_EQ(drives.Root('E'), "/media/stick/");
    } else {
      EXPECT_TRUE(drives.Set('E', "/mnt/eigen"));
      EXPECT_EQ(drives.Root('E'), "/mnt/eigen/");
    }
    EXPECT_EQ(drives.Root('C'), "/");
    EXPECT_EQ(fills, 1) << (readFirst ? "read first" : "set first");
  }
}

// Sets or unsets environment variables for one test and restores them.
class EnvOverride {
 public:
  void Set(const char* name, const char* value) {
    if (!saved_.contains(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvOverride() {
    for (const auto& [name, value] : saved_) Set(name.c_str(), value ? value->c_str() : nullptr);
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

TEST(WindowsFolder, FollowsTheEnvironmentAndIsCreatedPrivate) {
  test::TempTree tree;
  EnvOverride env;
  env.Set("QUAZOR_HOME", tree.Path("eigen/q").c_str());
  env.Set("XDG_CONFIG_HOME", tree.Path("xdg").c_str());
  env.Set("HOME", tree.Path("home").c_str());
  EXPECT_EQ(WindowsFolder(), tree.Path("eigen/q/"));
  EXPECT_EQ(ModeOf(tree.Path("eigen/q")), 0700u);

  env.Set("QUAZOR_HOME", "");
  EXPECT_EQ(WindowsFolder(), tree.Path("xdg/quazor/"));
  EXPECT_TRUE(fs::is_directory(tree.Path("xdg/quazor")));

  env.Set("XDG_CONFIG_HOME", "relativ");
  EXPECT_EQ(WindowsFolder(), tree.Path("home/.config/quazor/"));
  EXPECT_EQ(ModeOf(tree.Path("home/.config/quazor")), 0700u);
}

TEST(ProgramFolder, IsTheFolderOfTheRunningBinary) {
  EXPECT_EQ(ProgramFile(), fs::read_symlink("/proc/self/exe").string());
  EXPECT_EQ(ProgramFolder(), fs::path(ProgramFile()).parent_path().string() + "/");
  EXPECT_EQ(SystemFolder(), ProgramFolder());
}

TEST(CurrentFolder, SetsAndReportsWithTrailingSlash) {
  test::TempTree tree;
  std::string before = CurrentFolder();
  ASSERT_TRUE(SetCurrentFolder(tree.Path()));
  EXPECT_EQ(CurrentFolder(), fs::canonical(tree.Path()).string() + "/");
  EXPECT_FALSE(SetCurrentFolder(tree.Path("fehlt")));
  EXPECT_FALSE(SetCurrentFolder(std::string("a\0b", 3)));
  EXPECT_EQ(CurrentFolder(), fs::canonical(tree.Path()).string() + "/");
  ASSERT_TRUE(SetCurrentFolder(before));
}

// A folder whose path is longer than the C library's path limit is still
// reported whole.
TEST(CurrentFolder, AFolderDeeperThanThePathLimitIsReportedWhole) {
  test::TempTree tree;
  const std::string before = CurrentFolder();
  const std::string name(200, 'v');
  std::string expected = fs::canonical(tree.Path()).string() + "/";
  ASSERT_TRUE(SetCurrentFolder(tree.Path()));
  int depth = 0;
  for (; expected.size() <= PATH_MAX + name.size(); ++depth) {
    ASSERT_EQ(mkdir(name.c_str(), 0700), 0);
    ASSERT_EQ(chdir(name.c_str()), 0);
    expected += name + "/";
  }
  EXPECT_EQ(CurrentFolder(), expected);
  // Taken away step by step: the whole path is too long for one call.
  for (; depth > 0; --depth) {
    ASSERT_EQ(chdir(".."), 0);
    ASSERT_EQ(rmdir(name.c_str()), 0);
  }
  ASSERT_TRUE(SetCurrentFolder(before));
}

}  // namespace
}  // namespace qz
