#include "window_commands/element_props/collisions.h"

#include <memory>

#include "core/views/view_registry.h"
#include "window_commands/element_props/generic_property.h"
#include "windows/forms/form.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

// Two closed intervals [a, a + aw] and [b, b + bw] share a point.
bool SpansMeet(double a, double aw, double b, double bw) {
  return (b >= a && b <= a + aw) || (b + bw >= a && b + bw <= a + aw) || (a >= b && a <= b + bw) ||
         (a + aw >= b && a + aw <= b + bw);
}

bool Collide(const QRectF& test, const QRectF& other) {
  return SpansMeet(test.x(), test.width(), other.x(), other.width()) &&
         SpansMeet(test.y(), test.height(), other.y(), other.height());
}

std::string CollisionsIn(const forms::Form& form, const forms::Control* self, const QRectF& test) {
  std::string ids;
  for (const forms::Control* control : form.Controls()) {
    if (control == self || control->Kind() == forms::ControlKind::kMenuItem ||
        control->Tag().empty()) {
      continue;
    }
    if (!Collide(test, control->Geometry())) continue;
    if (!ids.empty()) ids += ',';
    ids += ElementId(*control);
  }
  return ids;
}

}  // namespace

std::string GetCollisions(const forms::Control* element, float& x, float& y) {
  if (element) {
    const QRectF box = element->Geometry();
    x = static_cast<float>(box.x());
    y = static_cast<float>(box.y());
    return CollisionsIn(element->Owner(), element, box);
  }
  const auto view = std::dynamic_pointer_cast<F_View>(Views().gCurrentView);
  if (!view) return {};
  return CollisionsIn(view->Form(), nullptr, QRectF(x, y, 0, 0));
}

}  // namespace qz
