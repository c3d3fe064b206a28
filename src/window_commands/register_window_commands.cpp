#include "window_commands/register_window_commands.h"

#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "model/script/command_numbers.h"
#include "window_commands/animation/animation_table.h"
#include "window_commands/desktop/foreign_window_cmd.h"
#include "window_commands/desktop/mouse_cmd.h"
#include "window_commands/element_cmd/element_cmd.h"
#include "window_commands/lists/register_lists.h"
#include "window_commands/menus/register_menus.h"
#include "window_commands/status_cmd/status_window_cmd.h"
#include "window_commands/tray/balloon_props.h"
#include "window_commands/tray/tray_icons.h"
#include "window_commands/values/window_values.h"
#include "window_commands/window_cmd/window_cmd.h"

namespace qz {

void RegisterWindowCommands() {
  Dispatch().commands[kElementCommand] = ElementCmd;
  RegisterWindowValues();
  RegisterAnimation();
  Dispatch().commands[kScriptWindowCommand] = ScriptWindowCmd;
  RegisterTrayIcons();
  RegisterBalloons();
  Dispatch().commands[kStatusWindowCommand] = StatusWindowCmd;
  RegisterMenus();
  Dispatch().commands[kForeignWindowCommand] = ForeignWindowCmd;
  Dispatch().commands[kMouseCommand] = MouseCmd;
  Lifecycle().onStopRun.push_back(ReleaseMouse);
  RegisterListCommand();
}

}  // namespace qz
