// Test entry: a Qt application on the offscreen platform, so every test binary
// can use widgets, timers and the dialog service without a display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <cstdlib>

#include "core/run/install_interpreter_hooks.h"
#include "display/register_display.h"
#include "display/session/session_bus.h"
#include "support/private_user_folders.h"

int main(int argc, char** argv) {
  qz::test::UsePrivateUserFolders();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Plug-ins, libraries and extension scripts the tests put beside a program or
  // script load only when nobody but their owner may change them: made so
  // whatever the umask of the machine that runs the tests.
  ::umask(022);
  QApplication app(argc, argv);
  // As the program does: windows the tests show start no session bus.
  qz::SettleMissingSessionBus();
  // As at the program's start: the script model reads options through the
  // interpreter's substitution.
  qz::InstallInterpreterHooks();
  // As at the program's start: the dialogs are the display's, the system colours
  // follow the desktop's palette and the desktop keywords ask Qt.
  qz::InstallDisplayProviders();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
