// The keywords of the desktop: the active script window, the dialogs (input box,
// colour and folder choice), the clipboard, the screen fonts and the text caret.
// They go through the display's queries and the dialog service; without a GUI
// application they give empty values.
#include "commands/keywords/desktop_queries.h"
#include "commands/keywords/keywords.h"
#include "core/support/shared_helpers.h"
#include "core/views/view_registry.h"
#include "model/text/splitters.h"
#include "platform/app/display_gate.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/text/text.h"
#include "services/system_service.h"
#include "services/sysvar_service.h"

namespace qz::keywords {
namespace {

// The program's own clipboard format, whose data no script reads as text.
constexpr std::string_view kOwnClipFormat = "Va4Vize";

QStringList ScreenFonts() { return TheDesktopQueries().screenFonts(); }

}  // namespace

std::string ActiveWindow(Reference&) {
  const int64_t handle = TheDesktopQueries().activeWindow();
  if (handle == 0) return {};
  for (const auto& view : Views().gViews) {
    if (view && view->Handle() != 0 && view->Handle() == handle) return view->Tag();
  }
  return {};
}

std::string InputText(Reference& ref) {
  const auto [prompt, title, unused] = SplitArgs(ref.args, 2, false);
  return InputBox(prompt.empty() ? "Bitte Text eingeben" : prompt,
                  title.empty() ? "Eingabe" : title, "")
      .value_or("");
}

std::string ChooseColour(Reference& ref) {
  bool cancelled = false;
  const int32_t colour = SysVars().PickColor(ParseColor(ref.args), cancelled);
  return cancelled ? std::string() : std::to_string(colour);
}

std::string ChooseFolder(Reference& ref) {
  std::string title = ref.args;
  std::string startFolder;
  SplitFirstQuoted(title, startFolder, ";", true);
  RemoveBackslash(startFolder);
  return WithSeparator(System().BrowseForFolder(startFolder, title));
}

std::string ClipboardHasData(Reference& ref) {
  if (!ref.upperArgs.empty()) return BoolText(System().IsOwnClipFormatAvailable(ref.upperArgs));
  return BoolText(TheDesktopQueries().clipboardHasText());
}

std::string ClipboardText(Reference& ref) {
  if (ref.upperArgs.empty()) {
    return QStringToAnsi(TheDesktopQueries().clipboardText());
  }
  if (EqualsNoCase(ref.upperArgs, kOwnClipFormat)) return {};
  std::string text;
  bool found = false;
  System().GetOwnClipText(ref.upperArgs, text, found);
  return found ? text : std::string();
}

std::string FontCount(Reference&) { return std::to_string(ScreenFonts().size()); }

std::string FontName(Reference& ref) {
  const int16_t number = ExprInt16(ref.upperArgs);
  const QStringList fonts = ScreenFonts();
  if (number < 1 || number > fonts.size()) RaiseError(err::kSubscript);
  return QStringToAnsi(fonts[number - 1]);
}

std::string FontList(Reference&) { return QStringToAnsi(ScreenFonts().join("\r\n")); }

// The caret of the focused text field, in pixels of that field; 0 without one.
std::string CaretPosition(Reference& ref) {
  const QRect caret = TheDesktopQueries().caret();
  return std::to_string(ref.name.ends_with('X') ? caret.x() : caret.y());
}

}  // namespace qz::keywords
