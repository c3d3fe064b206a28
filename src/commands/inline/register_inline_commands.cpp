#include "commands/inline/register_inline_commands.h"

#include "commands/inline/inline_commands.h"
#include "commands/waits/waits.h"
#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "platform/dialogs/dialogs.h"
#include "services/window_service.h"
#include "system/files/file_search_cmd.h"
#include "system/folders/folders.h"

namespace qz {

void RegisterInlineCommands() {
  Dispatch().commands[kMessageBoxCommand] = MessageBoxCmd;
  Dispatch().commands[kWriteFileCommand] = WriteFileStep;
  Dispatch().commands[kInputBoxCommand] = InputBoxCmd;
  Dispatch().commands[kFolderCommand] = FolderCmd;
  Dispatch().commands[kWaitCommand] = WaitCmd;
  Dispatch().commands[kFontCommand] = FontCmd;
  Dispatch().commands[kFileSearchCommand] = FileSearchStep;
  Dispatch().commands[kShortcutCommand] = ShortcutCmd;
  Dispatch().commands[kReadFileCommand] = ReadFileStep;
  Windows().InputDialog = InputDialog;
  InstallFolderServices();
  InstallFileSearchService();
  Lifecycle().onPrepareRun.push_back([] { Run().gMsgBoxResult = mb::kAnswerYes; });
  Lifecycle().onStopRun.push_back(DropPendingWaits);
  Lifecycle().resumeSources.push_back(WaitPending);
}

}  // namespace qz
