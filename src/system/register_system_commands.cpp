#include "system/register_system_commands.h"

#include "core/run/dispatch.h"
#include "model/script/command_numbers.h"
#include "services/system_service.h"
#include "system/copy/copy_files_cmd.h"
#include "system/desktop/custom_message_box.h"
#include "system/dialogs/choose_file_cmd.h"
#include "system/file_ops/file_op_cmd.h"
#include "system/file_read/read_file_cmd.h"
#include "system/file_write/write_file_cmd.h"
#include "system/hooks/input_hooks.h"
#include "system/identity/special_folders.h"
#include "system/ini/ini_cmd.h"
#include "system/ipc/register_instance_server.h"
#include "system/processes/run_program_cmd.h"
#include "system/registry/registry_cmd.h"
#include "system/serial/com_port_cmd.h"
#include "system/serial/com_port.h"
#include "system/shortcuts/create_shortcut.h"

namespace qz {

void RegisterSystemCommands() {
  Dispatch().commands[kRegistryCommand] = RegistryCmd;
  Dispatch().commands[kIniFileCommand] = IniFileCmd;
  InstallReadFileService();
  InstallWriteFileService();
  Dispatch().commands[kRunProgramCommand] = RunProgramCmd;
  Dispatch().commands[kCopyFilesCommand] = CopyFilesCmd;
  Dispatch().commands[kFileOperationCommand] = FileOpCmd;
  Dispatch().commands[kChooseFileCommand] = ChooseFileCmd;
  RegisterFileDialogs();
  System().MsgBoxCustomButtons = MsgBoxCustomButtons;
  System().GetSpecialFolder = GetSpecialFolder;
  Dispatch().commands[kComPortCommand] = ComPortCmd;
  System().CloseComPort = CloseComPort;
  RegisterInputHooks();
  RegisterShortcutService();
  RegisterInstanceServer();
}

}  // namespace qz
