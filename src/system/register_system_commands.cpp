#include "system/register_system_commands.h"

#include "core/run/dispatch.h"
#include "model/script/command_numbers.h"
#include "system/copy/copy_files_cmd.h"
#include "system/file_ops/file_op_cmd.h"
#include "system/ini_cmd.h"
#include "system/registry_cmd.h"

namespace qz {

void RegisterSystemCommands() {
  Dispatch().commands[kRegistryCommand] = RegistryCmd;
  Dispatch().commands[kIniFileCommand] = IniFileCmd;
  Dispatch().commands[kCopyFilesCommand] = CopyFilesCmd;
  Dispatch().commands[kFileOperationCommand] = FileOpCmd;
}

}  // namespace qz
