#include "commands/flow/register_control_flow.h"
#include "commands/function_call/function_call_cmd.h"
#include "commands/inline/register_inline_commands.h"
#include "commands/keywords/single_keywords.h"
#include "commands/text_ops/register_text_ops.h"
#include "commands/variables/register_variables.h"
#include "core/calls/label_calls.h"
#include "core/objects/script_objects.h"
#include "core/run/install_interpreter_hooks.h"
#include "core/run/run_preparation.h"
#include "extensions/dll_calls/register_dll_calls.h"
#include "extensions/dll_plugins/register_dll_plugins.h"
#include "extensions/extension_scripts/register_extension_scripts.h"
#include "extensions/plugins/register_plugins.h"
#include "extensions/script_languages/register_script_languages.h"
#include "program/display_gating.h"
#include "program/display_parts.h"
#include "program/program_entry.h"
#include "program/register_all.h"
#include "program/register_stand_alone.h"
#include "system/register_system_commands.h"
#include "sysvars/register_sysvars.h"

namespace qz {

void RegisterBase() {
  InstallInterpreterHooks();
  RegisterKeywords();
  RegisterVariables();
  RegisterTextOps();
  RegisterSysVars();
  RegisterRunOptions();
  RegisterLabelCalls();
  RegisterControlFlow();
  RegisterFunctionCall();
  RegisterScriptObjects();
  RegisterInlineCommands();
  RegisterSystemCommands();
  RegisterDllCalls();
  RegisterDllPlugins();
  RegisterScriptLanguages();
  // Plug-ins may show windows: their commands start the display.
  RegisterDisplayParts([] { RegisterPlugins(RegisterShippedPlugins); });
  RegisterExtensionScripts();
  // The display's end steps, whenever they come, run before the last ones.
  MarkDisplayPartsPlace();
  // Last, so that the extracted files outlive every end step that may hold them.
  RegisterStandAlone();
}

}  // namespace qz
