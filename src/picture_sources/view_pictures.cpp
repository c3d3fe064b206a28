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
    // An image element has no colour of its own: what lies under it shows
    // through where its picture is transparent.
    return kind == forms::ControlKind::kImage ? surface->Image() : surface->SeenImage();
  }
  return std::nullopt;
}

}  // namespace qz
