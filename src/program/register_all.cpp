#include "program/register_all.h"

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
#include "display/register_display.h"
#include "extensions/dll_calls/register_dll_calls.h"
#include "extensions/dll_plugins/register_dll_plugins.h"
#include "extensions/extension_scripts/register_extension_scripts.h"
#include "extensions/plugins/register_plugins.h"
#include "extensions/script_languages/register_script_languages.h"
#include "media/capture/register_capture.h"
#include "media/drawing_cmd/register_drawing.h"
#include "media/register_media.h"
#include "media/text_output/register_text_output.h"
#include "picture_sources/register_picture_sources.h"
#include "pictures/cards/card_library.h"
#include "pictures/printing/printer_choice.h"
#include "program/display_gating.h"
#include "program/program_entry.h"
#include "program/register_stand_alone.h"
#include "system/register_system_commands.h"
#include "sysvars/register_sysvars.h"
#include "window_commands/register_window_commands.h"
#include "window_extensions/automation/register_automation.h"
#include "window_extensions/control_plugins/control_plugin_host.h"
#include "window_extensions/dll_plugins/plugin_desktop.h"
#include "window_sysvars/register_window_sysvars.h"
#include "windows/register_windows.h"
#include "windows/view/menu_id_base.h"

namespace qz {

void RegisterAll() {
  InstallInterpreterHooks();
  RegisterKeywords();
  RegisterVariables();
  RegisterTextOps();
  RegisterSysVars();
  RegisterDisplayParts([] { RegisterWindowSysVars(); });
  RegisterRunOptions();
  RegisterLabelCalls();
  RegisterControlFlow();
  RegisterFunctionCall();
  RegisterScriptObjects();
  RegisterInlineCommands();
  RegisterSystemCommands();
  RegisterDisplay();
  RegisterDisplayParts([] {
    RegisterWindows();
    RegisterPictureSources();
    RegisterPrinterChoice();
    RegisterCardLibrary();
    RegisterWindowCommands();
    RegisterDrawing();
    RegisterMedia();
    RegisterCapture();
    RegisterTextOutput();
    RegisterAutomation();
  });
  RegisterDllCalls();
  RegisterDllPlugins();
  RegisterDllPluginDesktop();
  RegisterScriptLanguages();
  RegisterDisplayParts([] {
    RegisterPlugins(RegisterShippedPlugins);
    RegisterControlPlugins();
  });
  RegisterExtensionScripts();
  MenuIds().gMenuIdBase = [] { return Entry().gMenuIdBase; };
  // Last, so that the extracted files outlive every end step that may hold them.
  RegisterStandAlone();
}

}  // namespace qz
