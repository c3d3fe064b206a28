#include "windows/forms/control.h"

#include "windows/forms/form_units.h"
#include "windows/forms/surface.h"

namespace qz::forms {

Control::Control(Form& form, ControlKind kind, int index, QWidget* widget, int64_t handle)
    : form_(form), kind_(kind), index_(index), handle_(handle), widget_(widget) {
  if (widget_) {
    const QRect px = widget_->geometry();
    geometry_ = QRectF(PxToMmX(px.x()), PxToMmY(px.y()), PxToMmX(px.width()), PxToMmY(px.height()));
  }
}

void Control::SetGeometry(const QRectF& mm) {
  geometry_ = mm;
  if (!widget_) return;
  widget_->setGeometry(MmToPxX(mm.x()), MmToPxY(mm.y()), std::max(0, MmToPxX(mm.width())),
                       std::max(0, MmToPxY(mm.height())));
}

void Control::SetVisible(bool visible) {
  visible_ = visible;
  if (widget_) widget_->setVisible(visible);
}

Surface* Control::GetSurface() const { return dynamic_cast<Surface*>(widget_.data()); }

}  // namespace qz::forms
