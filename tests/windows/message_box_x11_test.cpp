// The message box command's real boxes on an X server with a window manager,
// answered as a person does: each button has the access key a German desktop
// gives it, so a letter (or Alt and the letter) answers a box; a box whose text
// is taller than the screen stays within the screen's work area with its buttons
// in reach. The boxes are kept as PNGs (message_box_keys.png,
// message_box_tall.png beside the test binary).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <chrono>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test::message_box_x11 {

const std::string kWriteText = "\xC2\xAE";  // the file-write command's text option
const std::string kLineBreak = "\xC2\xB6";  // a line break in an option's text

// The box of that title, activated, answered by the keys.
bool Answer(const QString& title, const QString& keys) {
  const QString box = ShownWindow(title);
  if (box.isEmpty() || !Xdotool({"windowactivate", "--sync", box})) return false;
  PumpFor(std::chrono::milliseconds(200));
  return Xdotool({"key", "--clearmodifiers", keys});
}

// A box that writes its answer into answers.txt.
std::vector<std::string> BoxAndAnswer(const std::string& title, const std::string& text,
                                      const std::string& buttons) {
  return {Line("3", {" " + text, "T" + title, "B" + buttons, "M32"}),
          Line("8", {" answers.txt", kWriteText + "[ANTWORT]", "A"})};
}

class MessageBoxX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kQtOnX11);
    EXPECT_TRUE(PumpUntil(X11WindowManagerRunning));
    run.Harness().SetEnvironment("QUAZOR_DIALOG_LOG", "");
    run.Harness().SetEnvironment("QUAZOR_DIALOG_ANSWERS", "");
  }
  ScriptWindowRun run;
};

TEST_F(MessageBoxX11, ALetterAnswersABox) {
  const struct {
    const char* title;
    const char* buttons;  // B: 11 Ja, Nein, Abbrechen (Abbrechen does not end); 10
                          // Abort, Retry, Ignore; 13 Retry, Cancel; 9 OK, Cancel
    const char* keys;
    const char* answer;
  } cases[] = {
      {"Frage j", "11", "j", "6"},          {"Frage n", "11", "n", "7"},
      {"Frage Alt N", "11", "alt+n", "7"},  {"Frage a", "11", "a", "2"},
      {"Fehler w", "10", "w", "4"},         {"Fehler i", "10", "i", "5"},
      {"Fehler Alt A", "10", "alt+a", "3"}, {"Nochmal w", "13", "w", "4"},
      {"Weiter o", "9", "o", "1"},
  };
  std::vector<std::string> lines = {"^Test", "V81"};
  std::string expected;
  for (const auto& c : cases) {
    for (std::string& line : BoxAndAnswer(c.title, "\xC3\x84nderungen speichern?", c.buttons)) {
      lines.push_back(std::move(line));
    }
    expected += std::string(c.answer) + "\r\n";
  }
  lines.push_back(End());
  const QString first = run.Start(lines, QString::fromUtf8(cases[0].title));
  ASSERT_FALSE(first.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(SaveWindowShot(first, "message_box_keys.png", true).isEmpty());
  for (const auto& c : cases) {
    EXPECT_TRUE(Answer(QString::fromUtf8(c.title), QString::fromUtf8(c.keys))) << c.title;
  }
  const ScriptRun ended = run.Finished();
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  EXPECT_EQ(run.Harness().ReadFile("answers.txt"), expected);
}

// The input box's buttons take Alt and their letter, as the text field takes
// the plain letters: Alt+A cancels (an empty answer with option N), Alt+O
// confirms the typed text.
TEST_F(MessageBoxX11, AltAndALetterAnswerAnInputBox) {
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("10", {" Name?", "=n", kWriteText + "Vorgabe", "UErste Eingabe", "N"}),
      Line("8", {" answers.txt", kWriteText + "<[n]>", "A"}),
      Line("10", {" Name?", "=n", "UZweite Eingabe", "N"}),
      Line("8", {" answers.txt", kWriteText + "<[n]>", "A"}),
      End(),
  };
  const QString first = run.Start(lines, QStringLiteral("Erste Eingabe"));
  ASSERT_FALSE(first.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(SaveWindowShot(first, "input_box_keys.png", true).isEmpty());
  EXPECT_TRUE(Answer(QStringLiteral("Erste Eingabe"), QStringLiteral("alt+a")));
  const QString second = ShownWindow(QStringLiteral("Zweite Eingabe"));
  ASSERT_FALSE(second.isEmpty());
  EXPECT_TRUE(Xdotool({"windowactivate", "--sync", second}));
  EXPECT_TRUE(Xdotool({"type", "--delay", "30", "Anna"}));
  EXPECT_TRUE(Answer(QStringLiteral("Zweite Eingabe"), QStringLiteral("alt+o")));
  const ScriptRun ended = run.Finished();
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  EXPECT_EQ(run.Harness().ReadFile("answers.txt"), "<>\r\n<Anna>\r\n");
}

TEST_F(MessageBoxX11, ATallBoxStaysWithinTheScreen) {
  // The first line alone is wider than the screen.
  std::string text = "Zeile 1:";
  for (int word = 0; word < 60; ++word) text += " lang";
  for (int line = 2; line <= 200; ++line) text += kLineBreak + "Zeile " + std::to_string(line);
  std::vector<std::string> lines = {"^Test", "V81"};
  for (std::string& line : BoxAndAnswer("Lang", text, "4")) lines.push_back(std::move(line));
  lines.push_back(End());
  const QString box = run.Start(lines, QStringLiteral("Lang"));
  ASSERT_FALSE(box.isEmpty());
  PumpFor(std::chrono::milliseconds(500));
  EXPECT_FALSE(SaveWindowShot(box, "message_box_tall.png", true).isEmpty());
  const QRect outer = OuterRect(box);
  const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(workArea.contains(outer))
      << "box " << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
  // The buttons stand at the box's foot, on the screen: a person clicks the
  // right one of Ja and Nein.
  const auto client = QueryX11Window(box.toULongLong());
  ASSERT_TRUE(client.has_value());
  EXPECT_TRUE(Xdotool({"mousemove", "--window", box, QString::number(client->width - 50),
                       QString::number(client->height - 20), "click", "1"}));
  const ScriptRun ended = run.Finished();
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  EXPECT_EQ(run.Harness().ReadFile("answers.txt"), "7\r\n");
}

}  // namespace qz::test::message_box_x11
