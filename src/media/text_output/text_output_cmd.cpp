#include "media/text_output/text_output_cmd.h"

#include <QFont>
#include <optional>
#include <string>

#include "core/support/shared_helpers.h"
#include "media/drawing_cmd/surface_target.h"
#include "media/text_output/text_block.h"
#include "media/text_output/text_line.h"
#include "model/script/script_line.h"
#include "pictures/printing/current_printer.h"
#include "pictures/printing/printer_surface.h"
#include "platform/text/text.h"

namespace qz {
namespace {

DrawSurface* PrinterTarget() { return CurrentPrinterSurface(); }

// The surface of D or Q; false when the line ends before writing.
bool ChooseTextTarget(TextLine& state, const clScriptLine& line) {
  const std::string target = line.GetOption("Q", true);
  if (line.OptionPresent("D") || EqualsNoCase(target, "Drucker")) {
    state.printer = true;
    PrinterSurface* printer = TitledPrinter();
    if (!printer) return false;
    // The printer stays in millimetres after the line.
    printer->SetScaleMode(scale::kMillimeters);
    state.target = PrinterTarget;
    return true;
  }
  return FindSurfaceTarget(target, "Ausgabe", state.target) == TargetResult::kFound;
}

}  // namespace

int32_t TextOutputCmd(clScriptLine& line) {
  TextLine state;
  state.text = line.GetOption(" ", true);
  if (!ChooseTextTarget(state, line)) return 0;
  DrawSurface* surface = state.Surface();
  if (!surface) return 0;
  // Without O the line's font changes last for this line only.
  std::optional<QFont> saved;
  if (line.OptionPresent("O")) {
    PlainStyle(*surface);
  } else {
    saved = surface->Font();
  }
  surface->SetFontTransparent(true);
  if (!WalkTextOptions(state, line)) return 0;
  WriteTextLine(state);
  if (saved) {
    if (DrawSurface* still = state.Surface()) still->SetFont(*saved);
  }
  PageAction(state);
  return 0;
}

int32_t PrintCmd(clScriptLine& line) {
  TextLine state;
  state.printer = true;
  state.centreByBlock = false;
  state.text = line.GetOption(" ", true);
  PrinterSurface* printer = TitledPrinter();
  if (!printer) return 0;
  state.target = PrinterTarget;
  if (!line.OptionPresent("O")) PlainStyle(*printer);
  printer->SetFontTransparent(true);
  // The line works in millimetres and gives the printer its scale back, unless
  // the setup dialog is cancelled.
  const int32_t scaleMode = printer->ScaleMode();
  printer->SetScaleMode(scale::kMillimeters);
  if (!WalkTextOptions(state, line)) return 0;
  state.mask = false;  // printing knows no text mask
  WriteTextLine(state);
  printer->SetScaleMode(scaleMode);
  PageAction(state);
  return 0;
}

}  // namespace qz
