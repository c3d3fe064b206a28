// Fonts of families no machine has (system fonts renamed at test time) are
// installed with a temporary $XDG_DATA_HOME: this program's font database lists
// them after modes 1 and 2 and no longer after 0, and a font copied into the font
// folder is made known to other programs: fontconfig's cache of the folder is
// written at once (into the test's own cache folder), and fc-list, run as another
// program, lists the family, but not that of a font registered in place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFontDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "display/fonts/install_font.h"
#include "support/renamed_font.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

const char* const kFontToRename =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Oblique.ttf";

class FontCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kFontToRename)) GTEST_SKIP() << "no system font to rename";
    if (QStandardPaths::findExecutable("fc-list").isEmpty()) GTEST_SKIP() << "no fc-list";
    setenv("XDG_DATA_HOME", dataHome.path().toStdString().c_str(), 1);
    // The system's configuration, but caches go to a folder of the test's own,
    // where the test can see what was written and nothing is left behind.
    const std::string config = caches.path().toStdString() + "/fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <cachedir>" << CacheFolder()
                          << "</cachedir>\n  <include>/etc/fonts/fonts.conf</include>\n"
                          << "</fontconfig>\n";
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
  }
  void TearDown() override {
    for (const std::string& font : made) InstallFont(font, 0);
    unsetenv("FONTCONFIG_FILE");
    unsetenv("XDG_DATA_HOME");
  }

  std::string CacheFolder() const { return caches.path().toStdString() + "/fontconfig"; }

  // A renamed font in the sources folder; the family has the process id, so runs
  // side by side do not see each other's fonts.
  std::string MakeFont(const std::string& file, const std::string& family) {
    const std::optional<std::string> bytes = RenamedFont(kFontToRename, family);
    if (!bytes) return std::string();
    const std::string path = sources.path().toStdString() + "/" + file;
    std::ofstream(path, std::ios::binary) << *bytes;
    made.push_back(path);
    return path;
  }

  int CacheFiles() const {
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(CacheFolder(), error)) {
      if (entry.path().filename().string().find(".cache-") != std::string::npos) ++count;
    }
    return count;
  }

  static QStringList FontconfigFamilies() {
    QProcess list;
    list.start("fc-list", {":", "family"});
    if (!list.waitForFinished(120000)) return {};
    return QString::fromUtf8(list.readAllStandardOutput()).split('\n');
  }

  QTemporaryDir dataHome;
  QTemporaryDir sources;
  QTemporaryDir caches;
  std::vector<std::string> made;
  const std::string suffix = std::to_string(getpid());
};

TEST_F(FontCacheTest, ThisProgramListsTheFamilyAfterModesOneAndTwoNotAfterZero) {
  for (const int16_t mode : {int16_t{1}, int16_t{2}}) {
    SCOPED_TRACE(mode);
    const QString family = QString::fromStdString("Quazor Modus " + std::to_string(mode) + suffix);
    const std::string font =
        MakeFont("Modus" + std::to_string(mode) + ".ttf", family.toStdString());
    ASSERT_FALSE(font.empty());
    EXPECT_FALSE(QFontDatabase::families().contains(family));
    InstallFont(font, mode);
    EXPECT_TRUE(QFontDatabase::families().contains(family));
    InstallFont(font, 0);
    EXPECT_FALSE(QFontDatabase::families().contains(family));
  }
}

TEST_F(FontCacheTest, OtherProgramsFindAFontCopiedIntoTheFontFolder) {
  const QString copied = QString::fromStdString("Quazor Kopiert " + suffix);
  const QString inPlace = QString::fromStdString("Quazor Vor Ort " + suffix);
  const std::string copiedFont = MakeFont("Kopiert.ttf", copied.toStdString());
  const std::string inPlaceFont = MakeFont("VorOrt.ttf", inPlace.toStdString());
  ASSERT_FALSE(copiedFont.empty());
  ASSERT_FALSE(inPlaceFont.empty());
  EXPECT_EQ(CacheFiles(), 0);
  InstallFont(copiedFont, 1);
  // Written by the install itself, before any other program asked fontconfig.
  EXPECT_EQ(CacheFiles(), 1);
  InstallFont(inPlaceFont, 2);
  EXPECT_EQ(CacheFiles(), 1);
  const QStringList families = FontconfigFamilies();
  EXPECT_TRUE(families.contains(copied)) << families.join(" | ").toStdString();
  EXPECT_FALSE(families.contains(inPlace));
  EXPECT_TRUE(QFontDatabase::families().contains(inPlace));
}

}  // namespace
}  // namespace qz::test
