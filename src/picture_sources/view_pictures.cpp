#include "picture_sources/view_pictures.h"

#include "platform/text/text.h"
#include "windows/forms/surface.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

const forms::Form* FormOf(const ScriptView* view) {
  const auto* window = dynamic_cast<const F_View*>(view);
  return window ? &window->Form() : nullptr;
}

}  // namespace

std::optional<QImage> ViewDrawing(const ScriptView* view) {
  const forms::Form* form = FormOf(view);
  if (!form || !form->Widget()) return std::nullopt;
  return form->Widget()->SeenImage();
}

std::optional<QImage> ElementDrawing(const ScriptView* view, forms::ControlKind kind,
                                     std::string_view upperId) {
  const forms::Form* form = FormOf(view);
  if (!form) return std::nullopt;
  for (const forms::Control* control : form->Controls()) {
    if (control->Kind() != kind || control->Index() == 0) continue;
    if (UpperAnsi(control->Tag()) != upperId) continue;
    forms::Surface* surface = control->GetSurface();
    if (!surface) return std::nullopt;
    if (kind != forms::ControlKind::kImage) return surface->SeenImage();
    // An image element gives its own picture at the picture's size, whatever
    // size it is shown at, transparent where the picture is.
    return surface->Picture().isNull() ? surface->Image() : surface->Picture();
  }
  return std::nullopt;
}

}  // namespace qz
