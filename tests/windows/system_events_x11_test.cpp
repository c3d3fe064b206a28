// Global hotkeys, the keyboard and mouse hooks and the clipboard shared with
// other X clients, through the real program on an X server with a window
// manager and real input from xdotool: the script's hotkeys and a window's
// hotkey run their labels; a combination another client holds, one the X
// server keeps for itself (Ctrl+Alt+F1 to F12), a key without a keysym and no
// X11 at all give the report; the hooks see every key and the wheel; xclip
// reads a private format and the plain text beside it, and its own picture
// reaches the script's "System_Clipboard" and, through "%CLIP%", a window's
// background (photographed as clipboard_picture.png).
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "display/x11/global_hotkeys.h"
#include "support/event_pump.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

const std::string kWrite = "\xC2\xAE";  // the file-write command's text option

// Appends a line to a file of the script's folder.
std::string WriteLine(const std::string& file, const std::string& text) {
  return Line("8", {" " + file, kWrite + text, "L"});
}

std::string EndlessWait() { return Line("31", {"E"}); }

bool Key(const QString& keys) {
  const bool sent = Xdotool({"key", keys});
  // Each press gets its label before the next one comes (labels defer by 15 ms).
  PumpFor(std::chrono::milliseconds(250));
  return sent;
}

std::vector<std::string> BoxTexts(const ScriptRun& run) {
  std::vector<std::string> texts;
  for (const DialogEntry& box : run.dialogs) texts.push_back(box.title + ": " + box.text);
  return texts;
}

class SystemEventsX11 : public ::testing::Test {
 protected:
  SystemEventsX11() { EXPECT_TRUE(PumpUntil(X11WindowManagerRunning)); }

  // Waits until the script wrote the file (its set-up is done).
  bool WaitForFile(const std::string& name, const std::string& content = {}) {
    return PumpUntil(
        [&] {
          const std::string text = run_.Harness().ReadFile(name);
          return !text.empty() && text.find(content) != std::string::npos;
        },
        std::chrono::seconds(10));
  }

  ScriptWindowRun run_;
};

TEST_F(SystemEventsX11, HotkeysOfTheScriptAndOfAWindowRunTheirLabels) {
  ASSERT_TRUE(kQtOnX11);
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Assign("SYSTEM.HOTKEY(A)", "65;2"),
      Assign("SYSTEM.HOTKEY(A)", "65;2"),
      Assign("SYSTEM.HOTKEY(F)", "123;4"),
      Assign("SYSTEM.HOTKEY(Weg)", "113;2"),
      Assign("SYSTEM.HOTKEY(Weg)", "0"),
      Assign("SYSTEM.HOTKEY(Ende)", "27;2"),
      // With Ctrl and Alt, a key the server keeps for itself only with those
      // two alone, or a key it does not keep, is the script's.
      Assign("SYSTEM.HOTKEY(SF9)", "120;7"),
      Assign("SYSTEM.HOTKEY(CAK)", "75;6"),
      Line("39", {" Tastenfenster", "X20", "Y30", "W80", "H40"}),
      Assign("Anzeige.HOTKEY", "120;1"),
      WriteLine("bereit.txt", "ja"),
      EndlessWait(),
      Label("System_Hotkey(A)"),
      Trace("A"),
      // A label that removes its own hotkey: the next press runs nothing.
      Assign("SYSTEM.HOTKEY(A)", "0"),
      Return(),
      Label("System_Hotkey(F)"),
      Trace("F"),
      Return(),
      Label("System_Hotkey(Weg)"),
      Trace("Weg"),
      Return(),
      Label("Anzeige_Hotkey"),
      Trace("Fenster"),
      Return(),
      Label("System_Hotkey(SF9)"),
      Trace("SF9"),
      Return(),
      Label("System_Hotkey(CAK)"),
      Trace("CAK"),
      Return(),
      Label("System_Hotkey(Ende)"),
      ShowTraceAndEnd(),
  };
  ASSERT_FALSE(run_.Start(lines, "Tastenfenster").isEmpty());
  ASSERT_TRUE(WaitForFile("bereit.txt"));
  for (const char* keys : {"ctrl+a", "ctrl+a", "shift+F12", "alt+F12", "ctrl+F2", "alt+F9",
                           "shift+ctrl+alt+F9", "ctrl+alt+k", "ctrl+Escape"}) {
    EXPECT_TRUE(Key(keys)) << keys;
  }
  const ScriptRun run = run_.Finished();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(BoxTexts(run), std::vector<std::string>{"Beenden: A;F;Fenster;SF9;CAK;"});
}

TEST_F(SystemEventsX11, CombinationsThatCannotBeHadAreReported) {
  ASSERT_TRUE(kQtOnX11);
  // This test program is the other client that holds Ctrl+B.
  ASSERT_TRUE(GrabGlobalHotkey(-100, 66, hotkeymod::kCtrl));
  const std::string longId(300, 'L');
  ScriptHarness& harness = run_.Harness();
  harness.SetAnswers({"Wiederholen", "Ignorieren", "Ignorieren", "Ignorieren", "Ignorieren"});
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("39", {" Belegt", "X20", "Y30", "W80", "H40"}),
      Assign("SYSTEM.HOTKEY(B)", "66;2"),
      Assign("SYSTEM.HOTKEY(K)", "7;0"),
      Assign("SYSTEM.HOTKEY(X)", "abc;2"),
      Assign("SYSTEM.HOTKEY(Y)", "70000;2"),
      // Ctrl+Alt+F9 and Ctrl+Alt+F1 switch the server's console: the server
      // keeps them and never hands them on.
      Assign("SYSTEM.HOTKEY(Konsole)", "120;6"),
      Assign("SYSTEM.HOTKEY(Konsole1)", "112;6"),
      Assign("SYSTEM.HOTKEY(" + longId + ")", "113;2"),
      WriteLine("bereit.txt", "ja"),
      EndlessWait(),
      Label("System_Hotkey(" + longId + ")"),
      Trace("lang"),
      ShowTraceAndEnd(),
  };
  ASSERT_FALSE(run_.Start(lines, "Belegt").isEmpty());
  ASSERT_TRUE(WaitForFile("bereit.txt"));
  EXPECT_TRUE(Key("ctrl+F2"));
  const ScriptRun run = run_.Finished();
  UngrabGlobalHotkey(-100);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string taken =
      "Hotkey-Fehler: Der Hotkey 66 konnte nicht im System registriert werden";
  EXPECT_EQ(
      BoxTexts(run),
      (std::vector<std::string>{
          taken, taken, "Hotkey-Fehler: Der Hotkey 7 konnte nicht im System registriert werden",
          "Hotkey-Fehler: Der Hotkey 120 konnte nicht im System registriert werden",
          "Hotkey-Fehler: Der Hotkey 112 konnte nicht im System registriert werden",
          "Beenden: lang;"}));
}

TEST_F(SystemEventsX11, WithoutX11HotkeysReportAndTheRunGoesOn) {
  ScriptHarness harness;
  harness.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness.RunLines({
      Assign("SYSTEM.HOTKEY(A)", "65;2"),
      Trace("weiter[Qz.SYSTEM.TASTE.CODE]"),
      ShowTraceAndEnd(),
      Label("System_Tastendruck"),
      Return(),
  });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(BoxTexts(run),
            (std::vector<std::string>{
                "Hotkey-Fehler: Der Hotkey 65 konnte nicht im System registriert werden",
                "Beenden: weiter0;"}));
}

TEST_F(SystemEventsX11, TheHooksSeeKeysAndTheWheel) {
  ASSERT_TRUE(kQtOnX11);
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("39", {" Haken", "X20", "Y30", "W80", "H40"}),
      WriteLine("bereit.txt", "ja"),
      EndlessWait(),
      Label("System_Tastendruck"),
      Line("22", {" [Qz.SYSTEM.TASTE.CODE]/[Qz.SYSTEM.TASTE.SCANCODE];", "=k", "A"}),
      WriteLine("tasten.txt", "[k]"),
      If("[Qz.SYSTEM.TASTE.CODE] = 27"),
      ShowTraceAndEnd(),
      EndIf(),
      Return(),
      Label("System_Mausaktion"),
      Trace("[Qz.SYSTEM.MAUS.EREIGNIS]/[Qz.SYSTEM.MAUS.WERT]"),
      Return(),
  };
  const QString window = run_.Start(lines, "Haken");
  ASSERT_FALSE(window.isEmpty());
  ASSERT_TRUE(WaitForFile("bereit.txt"));
  EXPECT_TRUE(Key("F5"));
  EXPECT_TRUE(Xdotool({"mousemove", "--window", window, "40", "40"}));
  PumpFor(std::chrono::milliseconds(250));
  EXPECT_TRUE(Xdotool({"click", "5"}));
  PumpFor(std::chrono::milliseconds(250));
  EXPECT_TRUE(Xdotool({"click", "4"}));
  PumpFor(std::chrono::milliseconds(250));
  EXPECT_TRUE(Key("Escape"));
  const ScriptRun run = run_.Finished();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run_.Harness().ReadFile("tasten.txt"), "116/63;27/1;\r\n");
  EXPECT_EQ(BoxTexts(run), std::vector<std::string>{"Beenden: 522/-120;522/120;"});
}

// xclip in the foreground (-quiet), so the test ends it itself.
class Xclip {
 public:
  explicit Xclip(const QStringList& arguments) {
    process_.start("xclip", QStringList{"-quiet", "-selection", "clipboard"} + arguments);
    process_.waitForStarted();
  }
  ~Xclip() {
    process_.kill();
    process_.waitForFinished();
  }
  // What a putting xclip reads from its standard input.
  void Feed(const QByteArray& data) {
    process_.write(data);
    process_.closeWriteChannel();
  }
  // What a reading xclip printed, once it ended.
  QByteArray Output() {
    PumpUntil([this] { return process_.state() == QProcess::NotRunning; });
    return process_.readAllStandardOutput();
  }

 private:
  QProcess process_;
};

TEST_F(SystemEventsX11, AnotherClientReadsPrivateFormatsAndItsPictureComesIn) {
  ASSERT_TRUE(kQtOnX11);
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("39", {" Ablage", "X20", "Y30", "W60", "H40"}),
      Assign("CLIPBOARD", "Klartext"),
      Assign("CLIPBOARD.TEXT(MeinFormat)", "abc"),
      WriteLine("bereit.txt", "ja"),
      EndlessWait(),
      // Our own changes run the label too; without a picture "%CLIP%" would take
      // the image-error road.
      Label("System_Clipboard"),
      If("[Qz.CLIPBOARD.FORMATDA(2)] = 1"),
      Line("39", {"P%CLIP%"}),
      EndIf(),
      WriteLine("ablage.txt", "[Qz.CLIPBOARD.FORMATDA(2)]"),
      Return(),
  };
  const QString window = run_.Start(lines, "Ablage");
  ASSERT_FALSE(window.isEmpty());
  ASSERT_TRUE(WaitForFile("bereit.txt"));
  EXPECT_EQ(Xclip({"-o", "-t", "MeinFormat"}).Output(), QByteArray("a\0b\0c\0", 6));
  EXPECT_EQ(Xclip({"-o"}).Output(), QByteArray("Klartext"));

  QImage picture(400, 300, QImage::Format_RGB32);
  picture.fill(QColor(200, 30, 40));
  // A blue corner shows that the picture sits at the window's origin, unscaled.
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) picture.setPixelColor(x, y, QColor(20, 40, 220));
  }
  const std::string png = run_.Harness().Folder() + "bild.png";
  ASSERT_TRUE(picture.save(QString::fromStdString(png), "PNG"));
  {
    Xclip owner({"-i", "-t", "image/png", QString::fromStdString(png)});
    EXPECT_TRUE(WaitForFile("ablage.txt", "1"));
    PumpFor(std::chrono::milliseconds(300));
    const QString shot = SaveWindowShot(window, "clipboard_picture.png");
    ASSERT_FALSE(shot.isEmpty());
    const QImage taken(shot);
    EXPECT_EQ(taken.pixelColor(taken.width() / 2, taken.height() / 2), QColor(200, 30, 40));
    EXPECT_EQ(taken.pixelColor(10, 10), QColor(20, 40, 220));
    EXPECT_EQ(taken.pixelColor(70, 50), QColor(200, 30, 40));
  }
  EXPECT_TRUE(Xdotool({"windowactivate", "--sync", window}));
  EXPECT_TRUE(Xdotool({"key", "alt+F4"}));
  const ScriptRun run = run_.Finished();
  EXPECT_NE(run.exitCode, -1) << run.err;
}

TEST_F(SystemEventsX11, TheExampleShowsTheClipboardOnItsHotkey) {
  ASSERT_TRUE(kQtOnX11);
  Xclip owner({"-i"});
  owner.Feed("Gru\xC3\x9F von xclip");
  PumpFor(std::chrono::milliseconds(300));
  ScriptHarness& harness = run_.Harness();
  const std::string example =
      std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/clipboard_hotkey.QZ4";
  std::unique_ptr<QProcess> program = harness.StartOnDisplay({example});
  const QString title = "^Zwischenablage auf Tastendruck$";
  QString window;
  ASSERT_TRUE(PumpUntil([&] {
    window = XdotoolOutput({"search", "--onlyvisible", "--name", title}).section('\n', 0, 0);
    return !window.isEmpty();
  }));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(Key("ctrl+shift+v"));
  EXPECT_TRUE(Xdotool({"windowactivate", "--sync", window}));
  EXPECT_TRUE(Xdotool({"key", "alt+F4"}));
  const ScriptRun run = harness.Finish(*program);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(BoxTexts(run),
            std::vector<std::string>{"In der Zwischenablage: Gru\xC3\x9F von xclip"});
}

}  // namespace
}  // namespace qz::test
