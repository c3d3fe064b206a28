// The icon helpers as the picture names use them: the standard system icons
// from the icon theme, the icon of a file's type and of a desktop entry, icons
// of a Windows program read from its resource section, of an icon file and of a
// Linux program, and the missing files and icons that give False.
#include "pictures/icons/icon_helpers.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <string>

#include "pictures/picture.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "support/icon_program.h"
#include "support/temp_tree.h"
#include "system/version_resource/icon_resources.h"
#include "system/version_resource/version_reader.h"
#include "windows/service/service_window.h"

namespace qz::test {
namespace {

class IconHelpers : public ::testing::Test {
 protected:
  std::string ScriptPath(std::string_view relative) const {
    return ToScriptPath(tree_.Path(relative));
  }
  static const Picture& Shown() { return ServiceWindow().TempPic.picture; }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  TempTree tree_;
};

TEST_F(IconHelpers, SystemIconsComeFromTheThemeAndAreShared) {
  for (int32_t number : {32512, 32513, 32514, 32515, 32516, 32518}) {
    ServiceWindow().TempPic.picture = Picture();
    LoadSystemIcon(number);
    EXPECT_EQ(Shown().Kind(), PictureKind::kIcon) << number;
    EXPECT_FALSE(Shown().Owned()) << number;
    EXPECT_EQ(Shown().Size(), QSize(32, 32)) << number;
  }
  // Another number leaves the scratch picture as it is.
  int32_t unknown = 32517;
  LoadSystemIcon(unknown);
  EXPECT_EQ(Shown().Size(), QSize(32, 32));
}

TEST_F(IconHelpers, FileIconsAreTrueForEveryExistingFile) {
  tree_.Write("brief.txt", "Hallo");
  tree_.MakeDir("ordner");
  tree_.Write("editor.desktop", "[Desktop Entry]\nType=Application\nExec=editor\nIcon=dialog-error\n");
  struct Case {
    const char* file;
    int16_t size;
    bool exists;
    int side;  // of the icon shown; 0 for none
  };
  const Case cases[] = {
      {"brief.txt", 32, true, 32}, {"brief.txt", 16, true, 16},    {"ordner", 32, true, 32},
      {"editor.desktop", 32, true, 32}, {"fehlt.txt", 32, false, 0},
  };
  for (Case c : cases) {
    EXPECT_EQ(LoadFileIcon(ScriptPath(c.file), c.size), c.exists) << c.file;
    EXPECT_EQ(Shown().Size(), QSize(c.side, c.side)) << c.file;
    if (c.side) {
      EXPECT_TRUE(Shown().Owned()) << c.file;
    }
  }
}

TEST_F(IconHelpers, ProgramIconsByIndex) {
  IconProgram program;
  program.colors = {0xFF2050A0, 0xFFC01010};
  tree_.Write("werkzeug.exe", program.Bytes());
  // The second group as an icon file of its own.
  const std::string bytes = program.Bytes();
  const MemorySource source(bytes);
  const std::string red = *ReadIconGroup(source, *FindRsrcSection(source), 1);
  tree_.Write("rot.ico", red);
  // An icon file whose image header claims 60000 x 60000 pixels: the directory's
  // size counts, which never exceeds 256.
  std::string huge = red;
  Put32At(huge, 22 + 4, 60000);
  Put32At(huge, 22 + 8, 120000);
  tree_.Write("riesig.ico", huge);
  IconProgram broken = program;
  broken.addressShift = 0x10000;
  tree_.Write("kaputt.dll", broken.Bytes());
  tree_.Write("text.exe", "kein Programm");
  struct Case {
    const char* file;
    int32_t index;
    bool found;
    QRgb color;
  };
  const Case cases[] = {
      {"werkzeug.exe", 0, true, 0xFF2050A0}, {"werkzeug.exe", 1, true, 0xFFC01010},
      {"werkzeug.exe", 2, false, 0},         {"werkzeug.exe", -1, false, 0},
      {"rot.ico", 0, true, 0xFFC01010},      {"rot.ico", 1, false, 0},
      {"kaputt.dll", 0, false, 0},           {"text.exe", 0, false, 0},
      {"fehlt.exe", 0, false, 0},
  };
  for (const Case& c : cases) {
    int16_t size = 32;
    EXPECT_EQ(LoadProgramIcon(ScriptPath(c.file), c.index, size), c.found) << c.file << c.index;
    EXPECT_EQ(Shown().Empty(), !c.found) << c.file << c.index;
    if (!c.found) continue;
    EXPECT_TRUE(Shown().Owned());
    EXPECT_EQ(Shown().Shown().pixel(8, 8), c.color) << c.file << c.index;
  }
  int16_t size = 32;
  EXPECT_TRUE(LoadProgramIcon(ScriptPath("riesig.ico"), 0, size));
  EXPECT_EQ(Shown().Size(), QSize(16, 16));
}

TEST_F(IconHelpers, LinuxProgramsAndDesktopEntriesGiveTheirThemeIcon) {
  const std::string tool = tree_.Write("werkzeug", "#!/bin/sh\n");
  QFile::setPermissions(QString::fromStdString(tool),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  tree_.Write("hilfe.desktop", "[Desktop Entry]\nType=Application\nExec=hilfe\nIcon=help-about\n");
  tree_.Write("daten.bin", "nur Daten");
  for (const char* file : {"werkzeug", "hilfe.desktop"}) {
    int16_t size = 16;
    EXPECT_TRUE(LoadProgramIcon(ScriptPath(file), 0, size)) << file;
    EXPECT_EQ(Shown().Size(), QSize(16, 16)) << file;  // the small frame shows
    EXPECT_FALSE(LoadProgramIcon(ScriptPath(file), 1, size)) << file;
  }
  int16_t size = 32;
  EXPECT_FALSE(LoadProgramIcon(ScriptPath("daten.bin"), 0, size));
}

// The system icons and the icons of a text file, a folder and a program, for a look.
TEST_F(IconHelpers, SheetOfIcons) {
  tree_.Write("brief.txt", "Hallo");
  tree_.MakeDir("ordner");
  IconProgram program;
  tree_.Write("werkzeug.exe", program.Bytes());
  QImage sheet(10 * 40 + 8, 48, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  int x = 4;
  for (int32_t number : {32512, 32513, 32514, 32515, 32516, 32518}) {
    LoadSystemIcon(number);
    painter.drawImage(x, 8, Shown().Shown());
    x += 40;
  }
  for (const char* file : {"brief.txt", "ordner"}) {
    int16_t size = 32;
    ASSERT_TRUE(LoadFileIcon(ScriptPath(file), size));
    painter.drawImage(x, 8, Shown().Shown());
    x += 40;
  }
  int16_t size = 32;
  ASSERT_TRUE(LoadProgramIcon(ScriptPath("werkzeug.exe"), 0, size));
  painter.drawImage(x, 8, Shown().Shown());
  painter.end();
  const QString folder =
      QFileInfo(QStringLiteral(QUAZOR_BINARY)).absolutePath() + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  EXPECT_TRUE(sheet.save(folder + QStringLiteral("/icons.png")));
}

}  // namespace
}  // namespace qz::test
