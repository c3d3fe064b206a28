#include "media/text_output/choose_font_cmd.h"

#include <QFont>
#include <cmath>
#include <functional>
#include <string>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "core/support/shared_helpers.h"
#include "core/views/view_selection.h"
#include "display/dialogs/font_color_dialog.h"
#include "media/drawing_cmd/surface_target.h"
#include "model/script/run_state.h"
#include "model/script/script_context.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "pictures/printing/current_printer.h"
#include "pictures/printing/printer_surface.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/forms/handles.h"

namespace qz {
namespace {

constexpr const char* kFontTitle = "Schriftwahl";
constexpr const char* kSizeVariable =
    "Schriftgr\xF6\xDF"
    "e";
constexpr const char* kColourVariable = "Schriftfarbe";
constexpr double kDefaultSize = 10;

// What the dialog starts from and what the choice goes to: a drawing surface
// (the printer, a window, a picture box) or, by its handle, any other element,
// so that an element unloaded while the dialog is open is not touched.
struct FontTarget {
  std::function<DrawSurface*()> surface;
  int64_t element = 0;
  bool Any() const { return surface || element != 0; }
};

std::string FontTargetTrimmed(std::string_view text) {
  return std::string(TrimBlanks(text, " \t"));
}

// The element of the current window that the rest names (".ELEMENT <ID>" or
// "<ID>"); the window itself when the rest is empty; none when there is no such
// element.
void ElementOrWindow(const std::string& rest, FontTarget& target) {
  std::string id = rest;
  if (id.rfind(".ELEMENT ", 0) == 0) id = FontTargetTrimmed(std::string_view(id).substr(8));
  const std::string path = id.empty() ? std::string() : "." + id;
  if (FindSurfaceTarget(path, kFontTitle, target.surface) == TargetResult::kEnd) return;
  if (target.surface || id.empty()) return;
  if (const forms::Control* element = FindElement(CurrentScriptWindow(), id)) {
    target.element = element->Handle();
  }
}

// The target of R (upper-cased, not substituted); false when the command ends.
bool ChooseFontTarget(const std::string& r, FontTarget& target) {
  if (r.empty()) return true;
  if (r == "DRUCKER") {
    target.surface = [] { return static_cast<DrawSurface*>(CurrentPrinterSurface()); };
    return true;
  }
  std::string rest = r;
  if (r.rfind("ANZEIGE", 0) == 0) {
    std::string_view after = std::string_view(r).substr(7);
    if (!after.empty() && after.front() == '(') {
      const size_t close = after.find(')');
      const std::string name(
          after.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
      rest = close == std::string_view::npos ? std::string() : std::string(after.substr(close + 1));
      if (!SelectView(name, false)) {
        ReportScriptError("Zielfenster '" + name + "' nicht gefunden!", kFontTitle);
        return false;
      }
    } else {
      rest = FontTargetTrimmed(after);
    }
  }
  ElementOrWindow(rest, target);
  return true;
}

FontChoice FontChoiceOf(const QFont& font) {
  FontChoice choice;
  choice.name = QStringToAnsi(font.family());
  choice.size = font.pointSizeF();
  choice.bold = font.bold();
  choice.italic = font.italic();
  choice.underline = font.underline();
  choice.strikeout = font.strikeOut();
  return choice;
}

QFont ChosenQFont(const FontChoice& choice) {
  QFont font(AnsiToQString(choice.name));
  if (choice.size > 0) font.setPointSizeF(choice.size);
  font.setBold(choice.bold);
  font.setItalic(choice.italic);
  font.setUnderline(choice.underline);
  font.setStrikeOut(choice.strikeout);
  return font;
}

// The size as the currency text of the user's number format: at most four
// decimal places, no trailing zeros ("10,5", "12").
std::string FontSizeText(double size) { return FormatNumber(std::nearbyint(size * 10000) / 10000); }

void StartWithoutTarget(FontChoice& font, int32_t& colour, const std::string& startName,
                        const std::string& mainColour) {
  clVarContext& variables = *CurrentScript().Variables;
  font.name = startName;
  const std::string size = variables.GetVar(kSizeVariable);
  font.size = size.empty() ? kDefaultSize : CalcExpr(size);
  const std::string saved = variables.GetVar(kColourVariable);
  colour = !mainColour.empty() ? ParseColor(mainColour) : !saved.empty() ? ParseColor(saved) : 0;
}

// The target's own font and text colour; false when it has none (any more).
bool ReadTarget(const FontTarget& target, FontChoice& font, int32_t& colour) {
  if (target.surface) {
    const DrawSurface* surface = target.surface();
    if (!surface) return false;
    font = FontChoiceOf(surface->Font());
    colour = surface->ForeColor();
    return true;
  }
  const forms::Control* element = forms::ControlByHandle(target.element);
  if (!element || !element->Widget()) return false;
  std::string foreColour;
  if (element->Get("ForeColor", foreColour) != forms::PropResult::kOk) return false;
  font = FontChoiceOf(element->Widget()->font());
  colour = static_cast<int32_t>(StrToNumber(foreColour));
  return true;
}

// A target that is gone or has no font raises the script fault.
void ApplyToTarget(const FontTarget& target, const FontChoice& font, int32_t colour) {
  if (target.surface) {
    DrawSurface* surface = target.surface();
    if (!surface) RaiseError(err::kIllegalCall);
    surface->SetFont(ChosenQFont(font));
    surface->SetForeColor(colour);
    return;
  }
  forms::Control* element = forms::ControlByHandle(target.element);
  if (!element || !element->Widget()) RaiseError(err::kIllegalCall);
  element->Widget()->setFont(ChosenQFont(font));
  if (element->Set("ForeColor", std::to_string(colour)) != forms::PropResult::kOk) {
    RaiseError(err::kIllegalCall);
  }
}

// The choice goes to the variables and the target; a failure here is reported
// and the run goes on.
void ApplyChoice(const FontChoice& font, int32_t colour, const std::string& variable,
                 const FontTarget& target) {
  Guarded([&] {
    clVarContext& variables = *CurrentScript().Variables;
    if (!variable.empty()) variables.SetVar(variable, font.name);
    variables.SetVar(kSizeVariable, FontSizeText(font.size), true);
    variables.SetVar(kColourVariable, "$" + std::to_string(colour), true);
    if (target.Any()) ApplyToTarget(target, font, colour);
  });
  PendingError& pending = Run().gError;
  if (!pending.Pending()) return;
  const std::string text = pending.text;
  pending.Clear();
  ReportScriptError(text, kFontTitle);
}

}  // namespace

int32_t ChooseFontCmd(clScriptLine& line) {
  const std::string variable = line.GetOption("=", true);
  const std::string startName = line.GetOption("\xAE", true);
  const std::string mainColour = line.GetOption(" ", true);
  FontTarget target;
  if (!ChooseFontTarget(UpperAnsi(line.GetOption("R", false)), target)) return 0;
  FontChoice font;
  int32_t colour = 0;
  if (!target.Any() || !ReadTarget(target, font, colour)) {
    StartWithoutTarget(font, colour, startName, mainColour);
  }
  Run().gError.Clear();
  if (!FontColorDialog(font, colour)) {
    if (!variable.empty()) Guarded([&] { CurrentScript().Variables->SetVar(variable, ""); });
    return 0;
  }
  ApplyChoice(font, colour, variable, target);
  return 0;
}

}  // namespace qz
