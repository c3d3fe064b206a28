#include "program/register_all.h"

#include "display/register_display.h"
#include "media/capture/register_capture.h"
#include "media/drawing_cmd/register_drawing.h"
#include "media/register_media.h"
#include "media/text_output/register_text_output.h"
#include "picture_sources/register_picture_sources.h"
#include "pictures/cards/card_library.h"
#include "pictures/printing/printer_choice.h"
#include "program/display_gating.h"
#include "program/display_parts.h"
#include "program/program_entry.h"
#include "window_commands/register_window_commands.h"
#include "window_extensions/automation/register_automation.h"
#include "window_extensions/control_plugins/control_plugin_host.h"
#include "window_extensions/dll_plugins/plugin_desktop.h"
#include "window_sysvars/register_window_sysvars.h"
#include "windows/register_windows.h"
#include "windows/view/menu_id_base.h"

namespace qz {

void RegisterDisplayProgram() {
  RegisterDisplay();
  RegisterDisplayParts([] {
    RegisterWindowSysVars();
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
    RegisterControlPlugins();
  });
  RegisterDllPluginDesktop();
  MenuIds().gMenuIdBase = [] { return Entry().gMenuIdBase; };
}

void RegisterAll() {
  RegisterBase();
  AddDisplayParts(RegisterDisplayProgram);
}

}  // namespace qz
