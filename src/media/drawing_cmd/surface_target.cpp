#include "media/drawing_cmd/surface_target.h"

#include <QPointer>

#include "core/errors/error_report.h"
#include "core/views/view_selection.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/forms/surface.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

std::function<DrawSurface*()> HeldSurface(forms::Surface* surface) {
  QPointer<forms::Surface> held(surface);
  return [held]() -> DrawSurface* { return held.data(); };
}

// Only picture boxes among the elements can be drawn on.
std::function<DrawSurface*()> ElementSurface(const forms::Control& element) {
  if (element.Kind() != forms::ControlKind::kPicture) return {};
  return HeldSurface(element.GetSurface());
}

}  // namespace

TargetResult FindSurfaceTarget(const std::string& target, const char* title,
                               std::function<DrawSurface*()>& surface) {
  if (!target.empty() && !SelectView(target, false)) {
    ReportScriptError("Zielfenster '" + target + "' nicht gefunden!", title);
    return TargetResult::kEnd;
  }
  F_View* view = CurrentScriptWindow();
  const size_t dot = target.find('.');
  if (dot == std::string::npos) {
    if (view) surface = HeldSurface(view->Form().Widget());
    return TargetResult::kFound;
  }
  const forms::Control* element = FindElement(view, std::string_view(target).substr(dot + 1));
  if (!element) return TargetResult::kEnd;
  surface = ElementSurface(*element);
  return TargetResult::kFound;
}

}  // namespace qz
