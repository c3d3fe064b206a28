// Shortcuts of a script as freedesktop launchers, in a temporary $XDG_DATA_HOME:
// where each lands, what its Exec, Path, Comment and Icon say, the following of
// shortcuts that point at shortcuts (desktop entries, a missing ".lnk" beside
// its launcher, cycles and long chains), the two delete modes, and the names and
// files that must stay untouched.
#include "system/shortcuts/create_shortcut.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "display/register_display_system.h"
#include "model/script/run_state.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "platform/text/text.h"
#include "support/shell_link_file.h"
#include "support/temp_home.h"
#include "support/temp_tree.h"
#include "system/file_types/desktop_entry.h"
#include "system/shortcuts/launcher_icon.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

// A little-endian number of n bytes.
void PutLe(QByteArray& bytes, uint32_t value, int n) {
  for (int i = 0; i < n; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An ".ico" file holding one square image of each side, in that order.
QByteArray IcoOfSides(const std::vector<int>& sides) {
  std::vector<QByteArray> images;
  for (const int side : sides) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, side));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    images.push_back(png);
  }
  QByteArray ico;
  PutLe(ico, 0, 2);
  PutLe(ico, 1, 2);
  PutLe(ico, static_cast<uint32_t>(sides.size()), 2);
  uint32_t offset = static_cast<uint32_t>(6 + 16 * sides.size());
  for (size_t i = 0; i < sides.size(); ++i) {
    PutLe(ico, static_cast<uint32_t>(sides[i] % 256), 1);
    PutLe(ico, static_cast<uint32_t>(sides[i] % 256), 1);
    PutLe(ico, 0, 2);
    PutLe(ico, 1, 2);
    PutLe(ico, 32, 2);
    PutLe(ico, static_cast<uint32_t>(images[i].size()), 4);
    PutLe(ico, offset, 4);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const QByteArray& image : images) ico.append(image);
  return ico;
}

class CreateShortcutTest : public ::testing::Test {
 protected:
  // As in the program: the display layer decodes the icons of launchers.
  CreateShortcutTest() { RegisterDisplaySystem(); }

  // Creates with the options a script gives (Windows-1252 texts).
  static void Create(const std::string& target, const std::string& name, const std::string& folder,
                     const std::string& icon = "", const std::string& description = "",
                     const std::string& arguments = "", const std::string& working = "") {
    CreateShortcut(target, name, folder, icon, description, arguments, kCreateShortcut, working);
  }
  static void Delete(const std::string& name, const std::string& folder, int16_t mode) {
    CreateShortcut("", name, folder, "", "", "", mode, "");
  }
  std::string Programs(const std::string& relative = "") const {
    return tree.Path("data/applications") + (relative.empty() ? "" : "/" + relative);
  }
  static std::string Script(const std::string& native) { return Utf8ToAnsi(native); }
  static std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<std::string> Command(const std::string& launcher) {
    const std::optional<DesktopEntry> entry = ReadDesktopEntry(launcher);
    if (!entry) return {"(no entry)"};
    std::vector<std::string> command{entry->program};
    command.insert(command.end(), entry->arguments.begin(), entry->arguments.end());
    return command;
  }
  static bool HasKey(const std::string& launcher, const std::string& key) {
    return Text(launcher).find("\n" + key + "=") != std::string::npos;
  }
  // "Bilder.ico" in the test's folder with images of 16, 48 and 24 pixels.
  std::string IcoFile() {
    const std::string ico = tree.Path("Bilder.ico");
    std::ofstream out(ico, std::ios::binary);
    const QByteArray bytes = IcoOfSides({16, 48, 24});
    out.write(bytes.constData(), bytes.size());
    return ico;
  }

  Runtime runtime;
  ScopedRuntime use{runtime};
  TempTree tree;
  EnvScope dataHome{"XDG_DATA_HOME", tree.MakeDir("data")};
};

TEST_F(CreateShortcutTest, PlacesFollowTheFolderAndTheName) {
  const std::string elsewhere = tree.MakeDir("Verkn\xC3\xBCpfungen");
  struct Case {
    std::string name;
    std::string folder;
    std::string launcher;
  };
  const Case cases[] = {
      {"Editor", "Werkzeuge", Programs("Werkzeuge/Editor.desktop")},
      {"Editor", "Werkzeuge\\Neu\\", Programs("Werkzeuge/Neu/Editor.desktop")},
      {"Test.LNK", "", Programs("Test.desktop")},
      {"Test", "", Programs("Test.desktop")},
      {"Fern", Script(elsewhere), elsewhere + "/Fern.desktop"},
      {"Fern2", Script(elsewhere) + "\\", elsewhere + "/Fern2.desktop"},
  };
  const std::string sh = fs::canonical(QStandardPaths::findExecutable("sh").toStdString());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " in " + c.folder);
    fs::remove(c.launcher);
    Create("sh.exe", c.name, c.folder);
    ASSERT_TRUE(fs::is_regular_file(c.launcher));
    const std::vector<std::string> command = Command(c.launcher);
    ASSERT_EQ(command.size(), 1u);
    EXPECT_EQ(fs::canonical(command[0]), sh) << "found without \".exe\" on the PATH";
    EXPECT_NE(Text(c.launcher).find("\nName=" + fs::path(c.launcher).stem().string() + "\n"),
              std::string::npos);
    EXPECT_EQ(fs::status(c.launcher).permissions() & fs::perms::all, fs::perms(0755));
  }
}

TEST_F(CreateShortcutTest, NamesThatWouldLeaveTheFolderCreateNothing) {
  const std::string folder = tree.MakeDir("leer");
  for (const std::string name : {"a\\b", "a/b", ".", "..", "", ".lnk", "..\\x", "../x.LNK"}) {
    Create("sh", name, Script(folder));
    Create("sh", name, "Unter");
  }
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_FALSE(fs::exists(Programs("Unter")));
  EXPECT_FALSE(fs::exists(tree.Path("data/x.desktop")));
  EXPECT_FALSE(fs::exists(tree.Path("x.desktop")));
}

TEST_F(CreateShortcutTest, WhatTheLauncherStarts) {
  const std::string document = tree.Write("Brief.txt", "Hallo");
  const std::string script = tree.Write("Spiel.QZ4", "^Spiel\r\n");
  const std::string sh = QStandardPaths::findExecutable("sh").toStdString();
  struct Case {
    std::string target;
    std::string arguments;
    std::vector<std::string> command;
  };
  const Case cases[] = {
      {Script(document), "-x", {"xdg-open", document}},
      {Script(script), "eins \"zwei drei\"", {ProgramFile(), script, "eins", "zwei drei"}},
      {"C:\\Programme\\Fehlt.exe", "", {"/Programme/Fehlt.exe"}},
      {sh, "-c \"echo \\\"$HOME\\\"; `id` 100%\"", {sh, "-c", "echo \"$HOME\"; `id` 100%"}},
      {sh, "\xE4", {sh, "\xC3\xA4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target + " " + c.arguments);
    Create(c.target, "Start", "", "", "Zeile 1\r\nExec=/bin/false", c.arguments);
    EXPECT_EQ(Command(Programs("Start.desktop")), c.command);
    EXPECT_EQ(ReadDesktopEntry(Programs("Start.desktop"))->comment, "Zeile 1\r\nExec=/bin/false");
  }
}

TEST_F(CreateShortcutTest, IconsByPathOrSavedAsPng) {
  const std::string ico = IcoFile();
  const std::string png = tree.Write("Bild.png", "png");
  struct Case {
    std::string icon;
    int side;  // of the saved PNG; 0: the Icon key names the file; -1: no Icon key
  };
  const Case cases[] = {
      {Script(ico) + ";1", 48},   {Script(ico) + ";1+1", 24}, {Script(ico), 16},
      {Script(ico) + ";abc", 16}, {Script(ico) + ";7", -1},   {Script(ico) + ";-1", -1},
      {Script(png), 0},           {Script(png) + ";3", 0},    {"\"" + Script(png) + "\";1", 0},
      {"fehlt.ico;1", -1},        {"", -1},                   {";;", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    Create("sh", "Bunt", "", c.icon);
    const std::string launcher = Programs("Bunt.desktop");
    const std::string icon = ReadDesktopEntry(launcher)->icon;
    EXPECT_EQ(HasKey(launcher, "Icon"), c.side >= 0);
    if (c.side == 0) {
      EXPECT_EQ(icon, png);
    }
    if (c.side <= 0) continue;
    EXPECT_TRUE(icon.starts_with(tree.Path("data/icons/"))) << icon;
    EXPECT_EQ(QImageReader(QString::fromStdString(icon)).size(), QSize(c.side, c.side));
  }
  Delete("Bunt", "", kDeleteShortcut);
  EXPECT_TRUE(fs::is_empty(tree.Path("data/icons"))) << "the launcher's icon goes with it";
}

TEST_F(CreateShortcutTest, WithoutTheDisplayLayerOnlyImagesAreNamed) {
  LauncherIcons() = LauncherIconState();
  const std::string png = tree.Write("Bild.png", "png");
  Create("sh", "Bild", "", Script(png));
  EXPECT_EQ(ReadDesktopEntry(Programs("Bild.desktop"))->icon, png);
  Create("sh", "Bunt", "", Script(IcoFile()) + ";1");
  EXPECT_FALSE(HasKey(Programs("Bunt.desktop"), "Icon"));
  EXPECT_FALSE(fs::exists(tree.Path("data/icons")));
}

TEST_F(CreateShortcutTest, ShortcutsToShortcutsAreFollowed) {
  tree.Write("Quelle.desktop",
             "[Desktop Entry]\nType=Application\nName=Q\nExec=/bin/echo hallo %f\n"
             "Comment=Von der Quelle\nIcon=utilities-terminal\nPath=/tmp\n");
  struct Case {
    std::string target;
    std::string working;
    std::string path;  // "" for no Path key
  };
  const Case cases[] = {
      {"Quelle.desktop", "", ""},
      {"Quelle.desktop", Script(tree.Path()), tree.Path()},
      {"Quelle.lnk", Script(tree.Path()), tree.Path()},  // missing, its launcher beside it
      {"QUELLE.LNK", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target + " " + c.working);
    Create(Script(tree.Path(c.target)), "Kopie", "", "", "eigene", "-eigen", c.working);
    const std::string launcher = Programs("Kopie.desktop");
    const std::optional<DesktopEntry> entry = ReadDesktopEntry(launcher);
    ASSERT_TRUE(entry);
    EXPECT_EQ(Command(launcher), (std::vector<std::string>{"/bin/echo", "hallo"}));
    EXPECT_EQ(entry->comment, "Von der Quelle");
    EXPECT_EQ(entry->icon, "utilities-terminal");
    EXPECT_EQ(entry->workingFolder, c.path) << "the given working folder wins";
  }
}

// The Windows form of a native path on drive C: (which maps to "/").
std::string OnDriveC(std::string native) {
  std::replace(native.begin(), native.end(), '/', '\\');
  return "C:" + native;
}

void WriteShellLink(const std::string& path, const std::string& target,
                    const std::string& arguments = "", const std::string& icon = "",
                    int32_t iconIndex = 0) {
  ShellLinkFile link;
  link.linkInfo = ShellLinkFile::LinkInfo{OnDriveC(target), "", std::nullopt, std::nullopt};
  link.arguments = arguments;
  link.name = "aus dem Link";
  link.workingDir = "C:\\";
  if (!icon.empty()) link.iconLocation = OnDriveC(icon);
  link.iconIndex = iconIndex;
  std::ofstream(path, std::ios::binary) << link.Bytes();
}

TEST_F(CreateShortcutTest, WindowsLinksAreReadByTheirContent) {
  const std::string sh = QStandardPaths::findExecutable("sh").toStdString();
  const std::string ico = tree.Path("Bilder.ico");
  {
    std::ofstream out(ico, std::ios::binary);
    const QByteArray bytes = IcoOfSides({16, 32});
    out.write(bytes.constData(), bytes.size());
  }
  tree.Write("Quelle.desktop", "[Desktop Entry]\nType=Application\nName=Q\nExec=/bin/echo hallo\n");
  WriteShellLink(tree.Path("Verweis.dat"), sh, "-c \"echo hi\"", ico, 1);
  WriteShellLink(tree.Path("Weiter.lnk"), tree.Path("Quelle.desktop"));
  WriteShellLink(tree.Path("A.lnk"), tree.Path("B.lnk"));
  WriteShellLink(tree.Path("B.lnk"), tree.Path("A.lnk"));
  struct Case {
    std::string target;
    std::vector<std::string> command;
  };
  const Case cases[] = {
      {"Verweis.dat", {sh, "-c", "echo hi"}},
      {"Weiter.lnk", {"/bin/echo", "hallo"}},
      {"A.lnk", {"xdg-open", tree.Path("A.lnk")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Create(Script(tree.Path(c.target)), "Link", "", "", "eigene", "", "C:\\tmp");
    const std::string launcher = Programs("Link.desktop");
    EXPECT_EQ(Command(launcher), c.command);
    EXPECT_EQ(ReadDesktopEntry(launcher)->workingFolder, "/tmp");
  }
  Create(Script(tree.Path("Verweis.dat")), "Link", "", "", "eigene", "", "");
  const std::optional<DesktopEntry> entry = ReadDesktopEntry(Programs("Link.desktop"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->comment, "aus dem Link");
  EXPECT_EQ(entry->workingFolder, "") << "the empty working folder given wins too";
  EXPECT_EQ(QImageReader(QString::fromStdString(entry->icon)).size(), QSize(32, 32));
}

TEST_F(CreateShortcutTest, CyclesAndLongChainsEnd) {
  const auto entry = [this](const std::string& name, const std::string& next) {
    return tree.Write(name, "[Desktop Entry]\nType=Application\nName=x\nExec=" + tree.Path(next) + "\n");
  };
  const std::string a = entry("A.desktop", "B.desktop");
  entry("B.desktop", "A.desktop");
  Create(Script(a), "Kreis", "");
  EXPECT_EQ(Command(Programs("Kreis.desktop")), (std::vector<std::string>{"xdg-open", a}));
  entry("Selbst.desktop", "Selbst.desktop");
  Create(Script(tree.Path("Selbst.desktop")), "Selbst", "");
  EXPECT_EQ(Command(Programs("Selbst.desktop")),
            (std::vector<std::string>{"xdg-open", tree.Path("Selbst.desktop")}));
  for (int i = 0; i < 20; ++i) {
    entry("K" + std::to_string(i) + ".desktop", "K" + std::to_string(i + 1) + ".desktop");
  }
  Create(Script(tree.Path("K0.desktop")), "Lang", "");
  EXPECT_EQ(Command(Programs("Lang.desktop")),
            (std::vector<std::string>{"xdg-open", tree.Path("K16.desktop")}));
}

TEST_F(CreateShortcutTest, FoldersOutsideTheProgramListGetALink) {
  const std::string target = tree.MakeDir("Daten");
  const std::string desk = tree.MakeDir("Schreibtisch");
  Create(Script(target), "Daten", Script(desk));
  EXPECT_TRUE(fs::is_symlink(desk + "/Daten"));
  EXPECT_EQ(fs::read_symlink(desk + "/Daten"), target);
  Create(Script(target), "Daten", "Ordner");
  EXPECT_EQ(Command(Programs("Ordner/Daten.desktop")),
            (std::vector<std::string>{"xdg-open", target}));
  Delete("Daten", Script(desk), kDeleteShortcut);
  EXPECT_FALSE(fs::exists(fs::symlink_status(desk + "/Daten")));
  EXPECT_TRUE(fs::is_directory(target)) << "never the target";
}

TEST_F(CreateShortcutTest, DeletingRemovesOnlyWhatIsOurs) {
  const std::string folder = tree.MakeDir("Menue");
  const std::string stranger = tree.Write("Menue/Fremd.desktop", "[Desktop Entry]\nExec=fremd\n");
  const std::string shellLink = tree.Write(
      "Menue/Alt.lnk", std::string("\x4C\0\0\0\x01\x14\x02\0\0\0\0\0\xC0\0\0\0\0\0\0\x46", 20) +
                           std::string(0x4C - 20, '\0'));
  const std::string textLink = tree.Write("Menue/Text.lnk", "kein Link");
  Create("sh", "Fremd", Script(folder));
  EXPECT_EQ(Text(stranger), "[Desktop Entry]\nExec=fremd\n") << "not overwritten";
  for (const std::string name : {"Fremd", "Alt", "Text.lnk"}) {
    Delete(name, Script(folder), kDeleteShortcut);
  }
  EXPECT_TRUE(fs::exists(stranger));
  EXPECT_FALSE(fs::exists(shellLink)) << "a Windows shortcut of that name goes";
  EXPECT_TRUE(fs::exists(textLink));
  Create("sh", "Eigen", Script(folder));
  ASSERT_TRUE(fs::exists(folder + "/Eigen.desktop"));
  Delete("Eigen.LNK", Script(folder), kDeleteShortcut);
  EXPECT_FALSE(fs::exists(folder + "/Eigen.desktop"));
}

TEST_F(CreateShortcutTest, FolderModeDeletesOnlyAnEmptyFolder) {
  Create("sh", "Editor", "Werkzeuge");
  Delete("", "Werkzeuge", kDeleteShortcutFolder);
  EXPECT_TRUE(fs::exists(Programs("Werkzeuge/Editor.desktop")));
  EXPECT_FALSE(qz::Run().gError.Pending()) << "nothing is reported";
  Delete("Editor", "Werkzeuge", kDeleteShortcut);
  Delete("", "Werkzeuge", kDeleteShortcutFolder);
  EXPECT_FALSE(fs::exists(Programs("Werkzeuge")));
  EXPECT_TRUE(fs::exists(Programs()));
}

TEST_F(CreateShortcutTest, NastyTextsGiveAValidLauncher) {
  if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty()) {
    GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is missing";
  }
  const std::string odd = tree.Write("a $c `d`; 50%.sh", "#!/bin/sh\n");
  fs::permissions(odd, fs::perms::owner_all);
  Create(Script(odd), "Seltsam", "", "", "Zeile\r\nExec=/bin/false\t%f \\ $x",
         "\"a;b\" $HOME `id` %U 100% \"\r\nIcon=evil\"", Script(tree.Path()));
  QProcess validator;
  validator.start("desktop-file-validate", {QString::fromStdString(Programs("Seltsam.desktop"))});
  ASSERT_TRUE(validator.waitForFinished(10000));
  EXPECT_EQ(validator.exitCode(), 0) << validator.readAllStandardOutput().toStdString()
                                     << Text(Programs("Seltsam.desktop"));
  EXPECT_FALSE(HasKey(Programs("Seltsam.desktop"), "Icon"));
  EXPECT_EQ(Command(Programs("Seltsam.desktop")),
            (std::vector<std::string>{odd, "a;b", "$HOME", "`id`", "%U", "100%", "\r\nIcon=evil"}));
}

}  // namespace
}  // namespace qz::test
