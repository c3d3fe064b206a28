// The file command's real dialogs on an X server with a window manager: a person
// types a file name into the file dialog and picks a folder in the folder
// dialog, and the script writes what it received. The file dialog is kept as a
// PNG.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

const std::string kWriteText = "\xC2\xAE";  // the file-write command's text option

// Waits for a visible window of that title, activates it, types the text and
// presses Return; once more when the first Return only took the name the file
// name completion offered.
bool TypeInto(const QString& title, const QString& text) {
  const QString window = ShownWindow(title);
  if (window.isEmpty() || !Xdotool({"windowactivate", "--sync", window}) ||
      !Xdotool({"type", "--delay", "20", text})) {
    return false;
  }
  PumpFor(std::chrono::milliseconds(300));
  for (int press = 0; press < 2 && !VisibleWindow(title).isEmpty(); ++press) {
    if (!Xdotool({"key", "Return"})) return false;
    PumpFor(std::chrono::milliseconds(500));
  }
  return VisibleWindow(title).isEmpty();
}

// Real dialogs (no log, no answers) of a person with a home of their own.
class FileDialogX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kQtOnX11);
    EXPECT_TRUE(PumpUntil(X11WindowManagerRunning));
    ScriptHarness& harness = run.Harness();
    harness.SetEnvironment("QUAZOR_DIALOG_LOG", "");
    harness.SetEnvironment("HOME", harness.Folder() + "home");
  }
  ScriptWindowRun run;
};

TEST_F(FileDialogX11, APersonTypesAFileNameAndPicksAFolder) {
  ScriptHarness& harness = run.Harness();
  std::filesystem::create_directories(harness.Folder() + "Briefe/Entwurf");
  harness.WriteScript("Briefe/alt.txt", {"alt"});
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("24", {"=d", "TText w\xC3\xA4hlen", "ETexte=*.txt\\*.log",
                  "V" + harness.Folder() + "Briefe/"}),
      Line("8", {" datei.txt", kWriteText + "[d]", "L"}),
      Line("24", {"=e", "F", "V" + harness.Folder() + "Briefe"}),
      Line("8", {" ordner.txt", kWriteText + "[e]", "L"}),
      End(),
  };
  const QString dialog = run.Start(lines, QString::fromUtf8("Text wählen"));
  ASSERT_FALSE(dialog.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(SaveWindowShot(dialog, "file_dialog.png", true).isEmpty());
  EXPECT_TRUE(TypeInto(QString::fromUtf8("Text wählen"), "neu.txt"));
  EXPECT_TRUE(TypeInto(QString::fromUtf8("Verzeichnis wählen"), "Entwurf"));
  const ScriptRun ended = run.Finished();
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  EXPECT_EQ(harness.ReadFile("datei.txt"), harness.Folder() + "Briefe/neu.txt\r\n");
  EXPECT_EQ(harness.ReadFile("ordner.txt"), harness.Folder() + "Briefe/Entwurf/\r\n");
}

// Qt's own parts of the dialog speak German where the locale names no language:
// the folder the person makes from the list's context menu gets Qt's German
// name. The dialog is kept as a PNG (file_dialog_german.png) to look at its
// column heads and types.
TEST_F(FileDialogX11, QtsOwnPartsSpeakGerman) {
  ScriptHarness& harness = run.Harness();
  harness.SetEnvironment("LC_ALL", "");
  harness.SetEnvironment("LANG", "C.UTF-8");
  std::filesystem::create_directories(harness.Folder() + "Ablage");
  harness.WriteScript("Ablage/notiz.txt", {"Notiz"});
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("24", {"=d", "TAblage", "V" + harness.Folder() + "Ablage/"}),
      Line("8", {" datei.txt", kWriteText + "[d]", "L"}),
      End(),
  };
  const QString dialog = run.Start(lines, QStringLiteral("Ablage"));
  ASSERT_FALSE(dialog.isEmpty());
  PumpFor(std::chrono::milliseconds(500));
  EXPECT_FALSE(SaveWindowShot(dialog, "file_dialog_german.png", true).isEmpty());
  // A right click on the free part of the file list, the menu's last entry
  // (the new folder), the name as offered, and the dialog cancelled.
  const QRect outer = OuterRect(dialog);
  ASSERT_FALSE(outer.isEmpty());
  EXPECT_TRUE(Xdotool({"mousemove", QString::number(outer.x() + outer.width() * 3 / 4),
                       QString::number(outer.y() + outer.height() * 3 / 5), "click", "3"}));
  PumpFor(std::chrono::milliseconds(500));
  EXPECT_TRUE(Xdotool({"key", "Up"}) && Xdotool({"key", "Return"}));
  PumpFor(std::chrono::milliseconds(500));
  EXPECT_TRUE(Xdotool({"key", "Return"}));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(Xdotool({"key", "Escape"}));
  const ScriptRun ended = run.Finished();
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  std::vector<std::string> folders;
  for (const auto& entry : std::filesystem::directory_iterator(harness.Folder() + "Ablage")) {
    if (entry.is_directory()) folders.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(folders, std::vector<std::string>{"Neues Verzeichnis"});
}

// The width of the part in which the lowest sixth of two pictures of one size
// (the file dialog's name and type fields) differs; -1 when the sizes differ.
int DifferingWidthAtTheBottom(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int left = a.width();
  int right = -1;
  for (int y = a.height() * 5 / 6; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return right < left ? 0 : right - left + 1;
}

// A filter's name is shown as the script gives it, without its pattern added:
// two dialogs whose filters differ in the pattern alone show the same type field
// (the name field beside it may differ by its blinking caret). Kept as file_dialog_filter.png.
TEST_F(FileDialogX11, AFilterShowsItsNameAsGiven) {
  ScriptHarness& harness = run.Harness();
  std::filesystem::create_directories(harness.Folder() + "Leer");
  const std::string folder = "V" + harness.Folder() + "Leer/";
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("24", {"=d", "TErster", "ETextdateien (*.txt)=*.txt\\Alle Dateien=*.*", folder, "C"}),
      Line("24", {"=d", "TZweiter", "ETextdateien (*.txt)=*.qqq\\Alle Dateien=*.*", folder, "C"}),
      End(),
  };
  const QString first = run.Start(lines, QStringLiteral("Erster"));
  ASSERT_FALSE(first.isEmpty());
  PumpFor(std::chrono::milliseconds(500));
  const QString firstShot = SaveWindowShot(first, "file_dialog_filter.png");
  ASSERT_FALSE(firstShot.isEmpty());
  EXPECT_TRUE(Xdotool({"key", "Escape"}));
  PumpUntil([&] { return !VisibleWindow(QStringLiteral("Zweiter")).isEmpty(); },
            std::chrono::seconds(20));
  const QString secondWindow = VisibleWindow(QStringLiteral("Zweiter"));
  ASSERT_FALSE(secondWindow.isEmpty());
  PumpFor(std::chrono::milliseconds(500));
  const QString secondShot = SaveWindowShot(secondWindow, "file_dialog_filter_second.png");
  ASSERT_FALSE(secondShot.isEmpty());
  EXPECT_TRUE(Xdotool({"key", "Escape"}));
  const ScriptRun ended = run.Finished();
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  const int differing = DifferingWidthAtTheBottom(QImage(firstShot), QImage(secondShot));
  EXPECT_GE(differing, 0) << "the dialogs have one size";
  EXPECT_LE(differing, 2) << "only the caret differs, not a pattern beside the name";
}

}  // namespace
}  // namespace qz::test
