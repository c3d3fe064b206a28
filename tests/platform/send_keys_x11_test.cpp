// Keys sent through the X11 layer reach a window of this process, characters the
// keyboard layout lacks included, the send-keys command with W waits until they
// have arrived, and a key wait of a script ends at a key sent meanwhile. Runs
// under Xvfb with a window manager (scripts/with-xvfb.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QThread>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "commands/inline/inline_commands.h"
#include "commands/waits/waits.h"
#include "core/run/dispatch.h"
#include "display/commands/send_keys_cmd.h"
#include "display/x11/x11_input.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "platform/keyboard.h"
#include "platform/x11/send_keys_syntax.h"
#include "support/event_pump.h"
#include "support/run_fixture.h"
#include "support/x11_input.h"

namespace qz::test {
namespace {

constexpr int32_t kMark = 2;

class SendKeysX11 : public RunFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kQtOnX11);
    ASSERT_EQ(QApplication::platformName(), "xcb");
    ASSERT_TRUE(X11InputAvailable());
    edit_.show();
    // Asked again while waiting: the window manager may still be starting.
    ASSERT_TRUE(PumpUntil([this] {
      edit_.raise();
      edit_.activateWindow();
      return edit_.isActiveWindow() && edit_.hasFocus();
    }));
  }
  void TearDown() override { ReleaseBorrowedKeys(); }

  bool Send(const std::string& keys) {
    const std::optional<std::vector<KeyStroke>> strokes = ParseSendKeys(keys);
    return strokes && SendKeyStrokes(*strokes);
  }
  bool TextBecomes(const QString& text) {
    return PumpUntil([this, &text] { return edit_.text() == text; });
  }

  QLineEdit edit_;
};

TEST_F(SendKeysX11, KeysReachTheFocusedWindow) {
  ASSERT_TRUE(Send("Hallo{LEFT 2}X+a{END}^a{BS}Neu!"));
  EXPECT_TRUE(TextBecomes("Neu!")) << edit_.text().toStdString();
  ASSERT_TRUE(Send("{HOME}+(ab)"));
  EXPECT_TRUE(TextBecomes("ABNeu!")) << edit_.text().toStdString();
}

TEST_F(SendKeysX11, CharactersTheLayoutLacksArriveThroughBorrowedKeys) {
  ASSERT_TRUE(
      Send("Gr\xFC\xDF"
           "e \x80 \xE9t\xE9"));
  EXPECT_TRUE(TextBecomes(QString::fromUtf8("Grüße € été"))) << edit_.text().toStdString();
}

TEST_F(SendKeysX11, TheCommandWithWReturnsWhenTheKeysHaveArrived) {
  clScriptLine& line = AddLine(kSendKeysCommand, 0, "abc");
  line.SetOption("W");
  SendKeysCmd(line);
  EXPECT_EQ(edit_.text(), "abc");
}

TEST_F(SendKeysX11, APressIsReportedOnceToTheNextQuery) {
  InstallX11Keyboard();
  WasKeyPressed('B');  // forgets the presses of the tests before
  EXPECT_FALSE(WasKeyPressed('B'));
  ASSERT_TRUE(Send("b"));
  EXPECT_TRUE(PumpUntil([] { return WasKeyPressed('B'); }));
  EXPECT_FALSE(WasKeyPressed('B'));
  EXPECT_TRUE(TextBecomes("b"));
}

TEST_F(SendKeysX11, AKeyWaitOfAScriptEndsAtAKeySentMeanwhile) {
  InstallX11Keyboard();
  Dispatch().commands[kWaitCommand] = WaitCmd;
  Record(kMark);
  AddLine(kWaitCommand).SetOption("K", "65");
  AddLine(kMark);
  AddLine(kWaitCommand).SetOption("E");
  EXPECT_EQ(RunFrom(1), std::nullopt);
  EXPECT_TRUE(WaitPending());
  PumpUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_TRUE(executed_.empty());
  ASSERT_TRUE(Send("a"));
  EXPECT_TRUE(PumpUntil([this] { return !executed_.empty(); }));
  EXPECT_EQ(executed_, (std::vector<int32_t>{2}));
}

}  // namespace
}  // namespace qz::test
