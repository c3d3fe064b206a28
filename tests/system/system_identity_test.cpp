// The machine as scripts see it: special folders from the XDG settings, memory
// figures from /proc/meminfo texts, and the locale table.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_home.h"
#include "support/temp_tree.h"
#include "system/identity/locale_info.h"
#include "system/identity/memory_status.h"
#include "system/identity/special_folders.h"

namespace qz {
namespace {

TEST(UserDirs, ReadsEntriesExpandsHomeAndPassesOverTheRest) {
  const std::string text =
      "# written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\r\n"
      "  XDG_DOCUMENTS_DIR=\"$HOME/Dokumente/\"\n"
      "XDG_MUSIC_DIR=\"/srv/musik\"\n"
      "XDG_VIDEOS_DIR=\"relativ/videos\"\n"
      "XDG_PICTURES_DIR=$HOME/Bilder\n"
      "XDG_TEMPLATES_DIR=\"$HOMEVORLAGEN\"\n"
      "XDG_PUBLICSHARE_DIR=\"$HOME/Mit \\\"Anf\\\"\"\n"
      "XDG__DIR=\"/leer\"\n"
      "kaputt\n"
      "XDG_DOWNLOAD_DIR=\"$HOME\"\n";
  const auto dirs = ParseUserDirs(text, "/home/anna");
  const std::map<std::string, std::string> want = {
      {"DESKTOP", "/home/anna/Schreibtisch"},
      {"DOCUMENTS", "/home/anna/Dokumente"},
      {"MUSIC", "/srv/musik"},
      {"PUBLICSHARE", "/home/anna/Mit \"Anf\""},
      {"DOWNLOAD", "/home/anna"},
  };
  EXPECT_EQ(dirs, want);
  EXPECT_TRUE(ParseUserDirs("", "/home/anna").empty());
  EXPECT_TRUE(ParseUserDirs("XDG_DESKTOP_DIR=\"$HOME/x\"", "").empty());
}

class SpecialFolders : public ::testing::Test {
 protected:
  test::TempTree tree_;
  test::EnvScope home_{"HOME", tree_.Path("home")};
  test::EnvScope config_{"XDG_CONFIG_HOME", tree_.Path("home/conf")};
  test::EnvScope data_{"XDG_DATA_HOME", tree_.Path("home/daten")};
  test::EnvScope cache_{"XDG_CACHE_HOME", "relativ"};
};

TEST_F(SpecialFolders, NumbersMapOntoTheUserAndBaseFolders) {
  tree_.Write("home/conf/user-dirs.dirs",
              "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
              "XDG_MUSIC_DIR=\"$HOME/Musik\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n"
              "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_TEMPLATES_DIR=\"$HOME/Vorlagen\"\n");
  const std::string home = tree_.Path("home");
  const struct {
    int csidl;
    std::string path;
  } cases[] = {
      {0x00, home + "/Schreibtisch"},
      {0x10, home + "/Schreibtisch"},
      {0x05, home + "/Dokumente"},
      {0x0d, home + "/Musik"},
      {0x0e, home + "/Videos"},
      {0x27, home + "/Bilder"},
      {0x15, home + "/Vorlagen"},
      {0x02, home + "/daten/applications"},
      {0x0b, home + "/daten/applications"},
      {0x07, home + "/conf/autostart"},
      {0x14, home + "/daten/fonts"},
      {0x1a, home + "/conf"},
      {0x1c, home + "/daten"},
      // A relative XDG setting is ignored.
      {0x20, home + "/.cache"},
      {0x28, home},
      {0x03, ""},
      {-1, ""},
      {99999, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SpecialFolderPath(c.csidl), c.path) << c.csidl;
}

TEST_F(SpecialFolders, MissingOrBrokenSettingsGiveTheUsualFolders) {
  const std::string home = tree_.Path("home");
  for (const std::string& text :
       {std::string(), std::string("XDG_DESKTOP_DIR=\"unfertig\n\xFF\xFE")}) {
    if (!text.empty()) tree_.Write("home/conf/user-dirs.dirs", text);
    EXPECT_EQ(SpecialFolderPath(0), home + "/Desktop");
    EXPECT_EQ(SpecialFolderPath(5), home + "/Documents");
    EXPECT_EQ(SpecialFolderPath(0x27), home + "/Pictures");
  }
}

TEST(MemInfo, FiguresAreTheKilobytesInBytes) {
  const MemoryStatus status = ParseMemInfo(
      "MemTotal:       16315208 kB\n"
      "MemFree:         1000000 kB\n"
      "MemAvailable:    8000000 kB\n"
      "SwapTotal:       2097148 kB\n"
      "SwapFree:        2000000 kB\n"
      "HugePages_Total:       0\n"
      "Kaputt: abc kB\n");
  EXPECT_EQ(status.totalPhys, 16315208ull * 1024);
  EXPECT_EQ(status.availPhys, 8000000ull * 1024);
  EXPECT_EQ(status.totalPageFile, (16315208ull + 2097148ull) * 1024);
  EXPECT_EQ(status.availPageFile, (8000000ull + 2000000ull) * 1024);

  // Old kernels have no MemAvailable; an empty or broken text gives zeros.
  EXPECT_EQ(ParseMemInfo("MemTotal: 10 kB\nMemFree: 4 kB\n").availPhys, 4096u);
  EXPECT_EQ(ParseMemInfo("").totalPhys, 0u);
  EXPECT_EQ(ParseMemInfo("MemTotal: 99999999999999999999 kB\n").totalPhys, 0u);
}

TEST(MemInfo, TheMachineFiguresAreConsistent) {
  const MemoryStatus status = ReadMemoryStatus();
  EXPECT_GT(status.totalPhys, 0u);
  EXPECT_LE(status.availPhys, status.totalPhys);
  EXPECT_GE(status.totalPageFile, status.totalPhys);
  EXPECT_GT(status.totalVirtual, status.availVirtual);
  EXPECT_GT(status.availVirtual, 0u);
  EXPECT_GE(ProcessorCount(), 1);
}

TEST(LocaleInfo, GermanIsTheDefaultAndEnglishIsKnown) {
  const struct {
    int32_t lcid;
    int32_t type;
    std::optional<std::string> value;
  } cases[] = {
      {1031, 0x0E, ","},
      {1033, 0x0E, "."},
      {0, 0x0E, ","},
      {1024, 0x06, "Deutschland"},
      {2048, 0x1F, "dd.MM.yyyy"},
      {1033, 0x1F, "M/d/yyyy"},
      {1031, 0x14, "\x80"},
      {1031, static_cast<int32_t>(0x80000000u | 0x0F), "."},
      {1033, 0x1001, "English"},
      {1031, 0x28, ""},
      {1036, 0x0E, std::nullopt},
      {1031, 0x7777, std::nullopt},
      {-1, 0x0E, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetLocaleInfo(c.lcid, c.type), c.value) << c.lcid << " " << c.type;
  EXPECT_EQ(GetUserDefaultLCID(), 1031);
}

}  // namespace
}  // namespace qz
