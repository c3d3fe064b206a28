#include "interpreter/register_inline_commands.h"

#include "interpreter/command_numbers.h"
#include "interpreter/inline_commands.h"
#include "interpreter/run_state.h"
#include "interpreter/services.h"
#include "interpreter/waits.h"
#include "platform/dialogs.h"
#include "platform/x11/x11_input.h"
#include "startup/program_entry.h"
#include "system/folders.h"

namespace qz {

void RegisterInlineCommands(Services& services) {
  services.commands[kMessageBoxCommand] = MessageBoxCmd;
  services.commands[kWriteFileCommand] = WriteFileStep;
  services.commands[kInputBoxCommand] = InputBoxCmd;
  services.commands[kFolderCommand] = FolderCmd;
  services.commands[kSendKeysCommand] = SendKeysCmd;
  services.commands[kWaitCommand] = WaitCmd;
  services.commands[kFontCommand] = FontCmd;
  services.commands[kFileSearchCommand] = FileSearchStep;
  services.commands[kShortcutCommand] = ShortcutCmd;
  services.commands[kReadFileCommand] = ReadFileStep;
  services.InputDialog = InputDialog;
  InstallFolderServices(services);
  InstallX11Keyboard();
  services.onPrepareRun.push_back([] { Run().gMsgBoxResult = mb::kAnswerYes; });
  services.onStopRun.push_back(DropPendingWaits);
  services.onQuitProgram.push_back(ReleaseBorrowedKeys);
  Entry().resumeSources.push_back(WaitPending);
}

}  // namespace qz
