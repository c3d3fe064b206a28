// The options act in their stored order: V and O hold for the P options after
// them, a P sets the percent text only while no text is set (so an F text shows
// whichever comes first), and U unloads the window and ends the command.
#include "window_commands/status_cmd/status_window_cmd.h"

#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/support/shared_helpers.h"
#include "core/views/view_registry.h"
#include "core/views/view_selection.h"
#include "model/script/script_line.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/status/status_service.h"
#include "windows/status/status_window.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

constexpr int32_t kActiveCaptionColour = static_cast<int32_t>(0x80000002u);
constexpr double kDefaultMaximum = 100;
constexpr double kMinimumWidth = 2800;
constexpr std::string_view kKeepStatusLine = "~~";

double Twips(const std::string& value, bool vertical) {
  return ConvertUnits(static_cast<float>(CalcExpr(value)), 0, 0, vertical) * kTwipsPerMm;
}

double BarMaximum(const clScriptLine& line) {
  if (!line.OptionPresent("M")) return kDefaultMaximum;
  const double maximum = CalcExpr(line.GetOption("M", true));
  return maximum > 0 ? maximum : kDefaultMaximum;
}

QWidget* OwnerWindow(const std::string& name) {
  if (name.empty()) return nullptr;
  const auto view = std::dynamic_pointer_cast<F_View>(FindView(name));
  return view ? view->Form().Widget() : nullptr;
}

struct StatusRequest {
  std::string statusText;
  std::string owner;
  bool showAgain = false;
};

// Walks the options; false when U unloaded the window.
bool ApplyOptions(const clScriptLine& line, StatusWindow& window, bool wasVisible,
                  StatusRequest& request) {
  int32_t colour = kActiveCaptionColour;
  bool gradient = false;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    switch (name.empty() ? '\0' : UpperChar(name.front())) {
      case 'V':
        gradient = true;
        break;
      case 'O':
        colour = ParseColor(value);
        break;
      case 'P': {
        const int16_t percent = RoundToInt16(CalcExpr(value)).value_or(0);
        if (request.statusText.empty()) request.statusText = std::to_string(percent) + " %";
        DrawProgress(percent, gradient ? 1 : 0, BarMaximum(line), colour);
        break;
      }
      case 'U':
        UnloadStatusWindow();
        return false;
      case 'X':
        window.SetLeftTwips(Twips(value, false));
        break;
      case 'Y':
        window.SetTopTwips(Twips(value, true));
        break;
      case 'W':
        window.SetWidthTwips(std::max(Twips(value, false), kMinimumWidth));
        if (!wasVisible) window.Centre();
        break;
      case 'N':
        window.DisableCancel();
        break;
      case 'R':
        SetCancelMark("R");
        break;
      case 'C':
        window.SetCaption(value);
        break;
      case 'F':
        request.statusText = value;
        break;
      case 'T':
        window.SetTopmost(true);
        break;
      case 'S':
        request.showAgain = true;
        break;
      case 'I':
        request.owner = value;
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace

int StatusWindowCmd(clScriptLine& line) {
  const std::string text = line.GetOption(" ", true);
  StatusWindow& window = LoadedStatusWindow();
  if (!text.empty()) window.SetMainText(text);
  window.ClearStatusLine();
  const bool wasVisible = window.isVisible();
  if (!wasVisible) window.Centre();
  SetCancelMark({});
  StatusRequest request;
  if (!ApplyOptions(line, window, wasVisible, request)) return 0;
  if (request.statusText != kKeepStatusLine) window.SetStatusLine(request.statusText);
  if (!wasVisible || request.showAgain) window.ShowOwnedBy(OwnerWindow(request.owner));
  LogStatusWindow();
  return 0;
}

}  // namespace qz
