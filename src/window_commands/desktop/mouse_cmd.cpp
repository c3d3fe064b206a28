#include "window_commands/desktop/mouse_cmd.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/views/view_registry.h"
#include "core/views/view_selection.h"
#include "display/x11/desktop.h"
#include "model/script/script_line.h"
#include "picture_sources/picture_files.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "reader/file_search.h"
#include "window_commands/desktop/mouse_click.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/forms/mouse_pointer.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

constexpr int kHiddenShape = 13;  // the letter N
// The options after the first that the move and click walk reads at most.
constexpr int32_t kMaxWalkedOptions = 99;
constexpr double kMaxPointerPixels = 1.0e6;

F_View* CurrentMouseView() { return dynamic_cast<F_View*>(Views().gCurrentView.get()); }

int ShapeOfFirstOption(const clScriptLine& line) {
  const std::string_view name = line.OptionAt(1).Name;
  const int code = name.empty() ? 0 : static_cast<unsigned char>(name[0]);
  return code > 64 ? code - 65 : 0;
}

// The program's pointer: shape 0 gives every window its own pointer back.
void SetProgramPointer(int shape, const std::string& cursorFile) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  QImage icon;
  if (!cursorFile.empty()) {
    icon = LoadPictureFile(cursorFile).Shown();
    if (!icon.isNull()) shape = forms::kCustomPointer;
  }
  const std::optional<QCursor> cursor = forms::CursorForPointer(shape, icon);
  if (shape != 0 && !cursor) return;  // a letter past Q names no pointer
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  if (cursor) QGuiApplication::setOverrideCursor(*cursor);
}

void SetWindowPointer(F_View& view, int shape, const std::string& cursorFile) {
  try {
    SetPointer(view.Handle(), shape, cursorFile);
  } catch (const ScriptFault&) {
    // A shape that names no pointer or an unreadable file leaves the pointer.
  }
}

std::string CursorFile(const clScriptLine& line) {
  const std::string name = line.GetOption("Z", true);
  if (name.empty()) return {};
  const std::string path = FindFilePath(name);
  return FileExists(path) ? path : std::string();
}

// The client area of the script window on the screen.
std::optional<QRect> ClientOnScreen(F_View& view) {
  QWidget* widget = view.Form().Widget();
  if (!widget) return std::nullopt;
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The outer rectangle of the script window in pixels.
QRect OuterOnScreen(F_View& view) {
  QWidget* widget = view.Form().Widget();
  return widget ? widget->frameGeometry() : QRect();
}

int PointerPixel(double value, double extentPixels, double twipsPerPixel) {
  double pixels =
      std::fabs(value) >= 1 ? value * kTwipsPerMm / twipsPerPixel : value * extentPixels;
  if (!std::isfinite(pixels)) pixels = 0;
  return static_cast<int>(std::lround(std::clamp(pixels, -kMaxPointerPixels, kMaxPointerPixels)));
}

struct PointerWalk {
  QPoint point;
  int16_t kind = 0;
  int16_t keyFlags = 0;
};

PointerWalk WalkMoveOptions(const clScriptLine& line, const std::optional<QRect>& target) {
  Desktop& desktop = TheDesktop();
  const QSize extent = target ? target->size() : desktop.ScreenSize();
  PointerWalk walk{desktop.PointerPos()};
  const int32_t last = std::min(line.ParaCount(), kMaxWalkedOptions + 1);
  for (int32_t index = 2; index <= last; ++index) {
    const std::string_view name = line.OptionAt(index).Name;
    if (name.empty()) continue;
    switch (name[0]) {
      case 'X':
        walk.point.setX(PointerPixel(CalcExpr(line.ExpandedOption(index)), extent.width(),
                                     Units().twipsPerPixelX));
        break;
      case 'Y':
        walk.point.setY(PointerPixel(CalcExpr(line.ExpandedOption(index)), extent.height(),
                                     Units().twipsPerPixelY));
        break;
      case 'T':
        walk.kind = RoundToInt16(CalcExpr(line.ExpandedOption(index))).value_or(0);
        break;
      case 'U':
        walk.keyFlags = mouseflag::kShift;
        break;
      case 'V':
        walk.keyFlags |= mouseflag::kCtrl;
        break;
      default:
        break;
    }
  }
  if (target) walk.point += target->topLeft();
  return walk;
}

// Steps 2 to 5: the pointer's look; false when the named window is missing.
bool ChoosePointer(const clScriptLine& line, int shape, std::optional<QRect>& target) {
  TheDesktop().SetCursorHidden(false);
  const std::string cursorFile = CursorFile(line);
  if (shape > kHiddenShape) --shape;
  const std::string windowName = line.GetOption("R", true);
  if (windowName.empty() && !line.OptionPresent("Q")) {
    SetProgramPointer(shape, cursorFile);
    return true;
  }
  if (!windowName.empty() && !SelectView(windowName, false)) {
    ReportScriptError("Zielfenster '" + windowName + "' nicht gefunden!", "Mauszeiger");
    return false;
  }
  F_View* view = CurrentMouseView();
  if (!view) return true;
  SetWindowPointer(*view, shape, cursorFile);
  if (!windowName.empty()) target = OuterOnScreen(*view);
  return true;
}

}  // namespace

int MouseCmd(clScriptLine& line) {
  const int shape = ShapeOfFirstOption(line);
  std::optional<QRect> target;  // the window option R names
  if (shape == kHiddenShape) {
    TheDesktop().SetCursorHidden(true);
  } else if (!ChoosePointer(line, shape, target)) {
    return 0;
  }
  F_View* view = CurrentMouseView();
  if (view) view->EnableSelection = line.OptionPresent("W");
  std::optional<QRect> area;
  if (view && line.OptionPresent("1")) area = ClientOnScreen(*view);
  TheDesktop().ConfinePointer(area);
  if (!line.OptionPresent("S")) return 0;
  const PointerWalk walk = WalkMoveOptions(line, target);
  TheDesktop().WarpPointer(walk.point);
  if (walk.kind != 0) SimulateMouseClick(walk.kind, walk.keyFlags);
  return 0;
}

void ReleaseMouse() {
  if (Desktop* desktop = OpenedDesktop()) {
    desktop->SetCursorHidden(false);
    desktop->ConfinePointer(std::nullopt);
  }
}

}  // namespace qz
