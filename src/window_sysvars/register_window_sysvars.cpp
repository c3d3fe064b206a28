#include "window_sysvars/register_window_sysvars.h"

#include "core/run/dispatch.h"
#include "core/writers/writer_table.h"
#include "display/text/text_width.h"
#include "sysvars/desktop_hooks.h"
#include "window_commands/element_props/element_route.h"
#include "window_sysvars/screen/register_screen.h"
#include "window_sysvars/system/clipboard_category.h"
#include "window_sysvars/system/desktop_keys.h"
#include "window_sysvars/system/printer_category.h"
#include "window_sysvars/windows/drag_drop_category.h"
#include "window_sysvars/windows/foreign_window_category.h"
#include "window_sysvars/windows/foreign_window_writer.h"
#include "window_sysvars/windows/window_settings.h"
#include "window_sysvars/writer/desktop_actions.h"

namespace qz {
namespace {

void RegisterWriters() {
  SysVarWriters().windowSetting = WriteWindowSetting;
  SysVarWriters().element = WriteElementRoute;
  RegisterCategoryWriter("DRUCKER", SetPrinterProps);
  RegisterCategoryWriter("DRAGDROP", SetDragDropProps);
  RegisterCategoryWriter("CLIPBOARD", SetClipboardProps);
  RegisterCategoryWriter("FENSTER", SetWindowProps);
  RegisterKeywordWriter("CLIPBOARD", WriteClipboardKeyword);
  RegisterDesktopActions();
  RegisterKeywordWriter("AKTIVESFENSTER", [](const SysVarName&, std::string& value, std::string&) {
    SelectWindowAndFocus(value);
  });
}

void RegisterReaders() {
  RegisterScreenCategory();
  Dispatch().categories["DRAGDROP"] = SubstDragDropProps;
  Dispatch().categories["FENSTER"] = SubstWindowProps;
  Dispatch().categories["CLIPBOARD"] = SubstClipboardProps;
  Dispatch().categories["DRUCKER"] = SubstPrinterProps;
}

}  // namespace

void RegisterWindowSysVars() {
  RegisterWriters();
  RegisterReaders();
  RegisterSystemDesktopKeys();
  SysVarDesktopHooks().textWidthPixels = TextWidthPixels;
}

}  // namespace qz
