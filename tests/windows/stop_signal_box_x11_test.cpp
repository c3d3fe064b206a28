// A stop signal while the program waits in a box of its own, on an X server: the
// box's loop hears it, "Programm_Abbruch" runs and the program ends with the
// signal's status instead of hanging in the box.
#include <gtest/gtest.h>
#include <signal.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "support/event_pump.h"
#include "support/file_bytes.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/x11_input.h"

namespace qz::test::stop_signal_box {
namespace {

const std::string kText = "\xC2\xAE";  // the file-write command's text option

TEST(StopSignalBoxX11, ASignalWhileABoxIsOpenEndsTheProgramThroughItsEnd) {
  ScriptHarness harness;
  // No dialog automation: the box is shown and waits for the user.
  harness.SetEnvironment("QUAZOR_DIALOG_LOG", "");
  harness.WriteScript("t.QZ4",
                      {"^Test", "V81", Line("5", {"MNoch da?", "C"}), Label("Programm_Abbruch"),
                       Line("8", {" abbruch.txt", kText + "1", "L"}), Return()});
  std::unique_ptr<QProcess> running = harness.StartOnDisplay({"t.QZ4"});
  ASSERT_TRUE(Xdotool({"search", "--sync", "--name", "^Beenden$"}));
  // The box as the user sees it, kept for a look at it.
  const std::string shot = harness.Folder() + "box.png";
  PumpFor(std::chrono::milliseconds(300));  // the box is drawn
  ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
  EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(shot)));
  const char* keep = std::getenv("QUAZOR_KEEP_SCREENSHOTS");
  if (keep && std::filesystem::exists(shot)) {
    std::filesystem::copy_file(shot, std::string(keep) + "/stop_signal_box.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  ::kill(static_cast<pid_t>(running->processId()), SIGTERM);
  const ScriptRun run = harness.Finish(*running);
  EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.err;
  EXPECT_EQ(ReadFileBytes(harness.Folder() + "abbruch.txt"), "1\r\n");
}

}  // namespace
}  // namespace qz::test::stop_signal_box
