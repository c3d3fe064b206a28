#include "display/register_desktop_display.h"

#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "display/colors/desktop_colors.h"
#include "display/commands/send_keys_cmd.h"
#include "display/desktop/window_finder.h"
#include "display/keywords/qt_desktop_queries.h"
#include "display/x11/input_record.h"
#include "display/x11/x11_input.h"
#include "model/script/command_numbers.h"
#include "platform/x11/recorded_input.h"

namespace qz {

void InstallDesktopProviders() {
  InstallDesktopColors();
  InstallDesktopQueries();
}

void RegisterDesktopDisplay() {
  InstallDesktopProviders();
  Dispatch().commands[kSendKeysCommand] = SendKeysCmd;
  InstallX11Keyboard();
  Lifecycle().onQuitProgram.push_back(ReleaseBorrowedKeys);
  RegisterWindowFinder();
  InputRecordHooks& recording = InputRecording();
  recording.start = StartInputRecord;
  recording.stop = StopInputRecord;
  recording.running = InputRecordRunning;
}

}  // namespace qz
