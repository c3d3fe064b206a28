#include "windows/forms/controls/control.h"

#include "windows/forms/form.h"
#include "windows/forms/form_units.h"
#include "windows/forms/handles.h"
#include "windows/forms/surface.h"

namespace qz::forms {
namespace {

// Elements on a form lie below the form's menu bar (picture boxes have none).
int ClientTopOf(const QWidget& widget) {
  const auto* surface = dynamic_cast<const Surface*>(widget.parentWidget());
  return surface ? surface->TopInset() : 0;
}

}  // namespace

Control::Control(Form& form, ControlKind kind, int index, QWidget* widget, int64_t handle)
    : form_(form), kind_(kind), index_(index), handle_(handle), widget_(widget) {
  if (widget_) {
    const QRect px = widget_->geometry().translated(0, -ClientTopOf(*widget_));
    geometry_ = QRectF(PxToMmX(px.x()), PxToMmY(px.y()), PxToMmX(px.width()), PxToMmY(px.height()));
  }
}

void Control::SetGeometry(const QRectF& mm) {
  geometry_ = mm;
  if (!widget_) return;
  widget_->setGeometry(MmToPxX(mm.x()), MmToPxY(mm.y()) + ClientTopOf(*widget_),
                       std::max(0, MmToPxX(mm.width())), std::max(0, MmToPxY(mm.height())));
}

void Control::SetVisible(bool visible) {
  visible_ = visible;
  if (widget_) widget_->setVisible(visible);
}

Control* Control::Container() const { return container_ ? ControlByHandle(container_) : nullptr; }

void Control::SetContainer(Control* container) {
  QWidget* parent = container ? container->Widget() : form_.Widget();
  // A control never goes into itself or into a control it holds.
  if (!widget_ || !parent || widget_ == parent || widget_->isAncestorOf(parent)) return;
  container_ = container ? container->Handle() : 0;
  if (widget_->parentWidget() == parent) return;
  widget_->setParent(parent);
  SetGeometry(geometry_);
  widget_->setVisible(visible_);
}

Surface* Control::GetSurface() const { return dynamic_cast<Surface*>(widget_.data()); }

}  // namespace qz::forms
