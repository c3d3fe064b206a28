// Fonts of a script: a copy of a system font is installed into a temporary
// $XDG_DATA_HOME, registered in place or removed, and this program's font
// database is asked which families it knows; a file that is no font is neither
// copied nor registered.
#include "display/fonts/install_font.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace qz::test {
namespace {

namespace fs = std::filesystem;

const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Oblique.ttf";

class InstallFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kSystemFont)) GTEST_SKIP() << "no system font to copy";
    setenv("XDG_DATA_HOME", dataHome.path().toStdString().c_str(), 1);
    source = sources.path().toStdString() + "/Probe.ttf";
    fs::copy_file(kSystemFont, source);
  }
  void TearDown() override {
    InstallFont(source, 0);
    unsetenv("XDG_DATA_HOME");
  }
  static int ApplicationFontCount() {
    int count = 0;
    for (int id = 0; id < 64; ++id) {
      count += QFontDatabase::applicationFontFamilies(id).isEmpty() ? 0 : 1;
    }
    return count;
  }
  QTemporaryDir dataHome;
  QTemporaryDir sources;
  std::string source;
};

TEST_F(InstallFontTest, ModesCopyRegisterOrRemove) {
  struct Case {
    int16_t mode;
    bool copied;
  };
  for (const Case& c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.mode);
    const int before = ApplicationFontCount();
    InstallFont(source, c.mode);
    EXPECT_EQ(fs::exists(UserFontFolder() + "Probe.ttf"), c.copied);
    EXPECT_EQ(ApplicationFontCount(), before + 1);
    InstallFont(source, c.mode);  // a second install registers nothing twice
    EXPECT_EQ(ApplicationFontCount(), before + 1);
    InstallFont(source, 0);
    EXPECT_EQ(ApplicationFontCount(), before);
    EXPECT_TRUE(fs::exists(source));  // removal keeps the file
    fs::remove(UserFontFolder() + "Probe.ttf");
  }
}

TEST_F(InstallFontTest, NameWithoutDotGetsTheTrueTypeExtension) {
  const std::string stem = sources.path().toStdString() + "/Probe";
  fs::rename(source, stem + ".TTF");
  source = stem + ".TTF";
  InstallFont(stem, 1);
  EXPECT_TRUE(fs::exists(UserFontFolder() + "Probe.TTF"));
}

TEST_F(InstallFontTest, WhatIsNoFontIsNeitherCopiedNorRegistered) {
  const std::string text = sources.path().toStdString() + "/Text.ttf";
  const std::string truncated = sources.path().toStdString() + "/Cut.ttf";
  std::ofstream(text) << "kein Font\n";
  std::ofstream(truncated) << std::string("\0\1\0\0", 4);
  for (const std::string& file : {text, truncated, sources.path().toStdString() + "/Fehlt.ttf"}) {
    SCOPED_TRACE(file);
    const int before = ApplicationFontCount();
    InstallFont(file, 1);
    InstallFont(file, 0);  // never installed: nothing happens
    EXPECT_EQ(ApplicationFontCount(), before);
  }
  EXPECT_FALSE(fs::exists(UserFontFolder() + "Text.ttf"));
  EXPECT_FALSE(fs::exists(UserFontFolder() + "Cut.ttf"));
}

}  // namespace
}  // namespace qz::test
