#include "interpreter/register_inline_commands.h"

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
  services.commands[inlinecmd::kMessageBox] = MessageBoxCmd;
  services.commands[inlinecmd::kWriteFile] = WriteFileStep;
  services.commands[inlinecmd::kInputBox] = InputBoxCmd;
  services.commands[inlinecmd::kFolder] = FolderCmd;
  services.commands[inlinecmd::kSendKeys] = SendKeysCmd;
  services.commands[kWaitCommand] = WaitCmd;
  services.commands[inlinecmd::kFont] = FontCmd;
  services.commands[inlinecmd::kFileSearch] = FileSearchStep;
  services.commands[inlinecmd::kShortcut] = ShortcutCmd;
  services.commands[inlinecmd::kReadFile] = ReadFileStep;
  services.InputDialog = InputDialog;
  InstallFolderServices(services);
  InstallX11Keyboard();
  services.onPrepareRun.push_back([] { Run().gMsgBoxResult = mb::kAnswerYes; });
  services.onStopRun.push_back(DropPendingWaits);
  services.onQuitProgram.push_back(ReleaseBorrowedKeys);
  Entry().resumeSources.push_back(WaitPending);
}

}  // namespace qz
