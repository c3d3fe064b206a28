#include "commands/text_ops/register_text_ops.h"

#include "commands/text_ops/text_op_cmd.h"
#include "core/run/dispatch.h"
#include "model/script/script_line.h"

namespace qz {

void RegisterTextOps() {
  Dispatch().commands[kTextOperationCommand] = [](clScriptLine& line) {
    TextOpCmd(line);
    return 0;
  };
}

}  // namespace qz
