// The finishing steps of the element command, in their order: ID and tag,
// size, centring, position, enabled state; then, with event labels running
// again, colour, tool tip, front position, property list, height, container,
// visibility and the selection of an option button.
#include "model/script/run_state.h"
#include "platform/text/number.h"
#include "window_commands/element_cmd/element_build.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "window_commands/element_props/property_list.h"
#include "windows/forms/controls/element_button.h"
#include "windows/forms/handles.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

// A fresh window holds 16 fixed controls; the first element made on it without
// an ID is "5".
constexpr size_t kAutoIdOffset = 12;

// The number of controls minus 12, or the next number that no other element of
// the window uses as its ID (after removals the count can fall back onto a live
// element's ID).
std::string AutoId(const F_View& window, const forms::Control& element) {
  size_t number = window.Form().ControlCount() - kAutoIdOffset;
  for (;; ++number) {
    const std::string id = FormatNumber(static_cast<double>(number));
    const forms::Control* user = FindElement(&window, id);
    if (!user || user == &element) return id;
  }
}

void SetGeometryPart(forms::Control& element, double width, double height) {
  QRectF place = element.Geometry();
  if (width != 0) {
    if (width < 0) return;
    place.setWidth(width);
  }
  if (height != 0) {
    if (height < 0) return;
    place.setHeight(height);
  }
  element.SetGeometry(place);
}

// The size of what the element is centred in: the container the target names,
// else the window's inner area.
QSizeF CentringArea(const ElementRequest& request, const F_View& window) {
  if (request.targetNamesContainer) {
    if (const forms::Control* container = FindElementByPath(request.target)) {
      return container->Geometry().size();
    }
  }
  return {window.ScaleWidth(), window.ScaleHeight()};
}

void Centre(ElementRequest& request, const ElementBuild& build) {
  const QSizeF area = CentringArea(request, build.window);
  const QSizeF size = build.element.Geometry().size();
  if (!request.left) request.left = (area.width() - size.width()) / 2;
  if (!request.top) request.top = (area.height() - size.height()) / 2;
}

void Place(const ElementRequest& request, forms::Control& element) {
  QRectF place = element.Geometry();
  place.moveTo(request.left.value_or(place.left()), request.top.value_or(place.top()));
  element.SetGeometry(place);
}

void ApplyColour(const ElementRequest& request, const ElementBuild& build) {
  switch (build.kind) {
    case ElementKind::kCheckBox:
    case ElementKind::kOption:
      if (request.colour != 0) build.element.Set("BackColor", FormatNumber(request.colour));
      return;
    case ElementKind::kLabel:
    case ElementKind::kText:
    case ElementKind::kPicture:
      build.element.Set("ForeColor", FormatNumber(request.colour));
      return;
    default:
      return;  // push buttons, images and scroll bars have no text colour
  }
}

void SelectOption(const ElementRequest& request, forms::Control& option) {
  if (auto* button = qobject_cast<QAbstractButton*>(option.Widget())) {
    forms::SetButtonChecked(*button, request.checked);
  }
}

}  // namespace

void FinishElement(ElementRequest& request, const ElementBuild& build) {
  forms::Control& element = build.element;
  const int64_t handle = element.Handle();
  Guarded([&] {
    if (request.id.empty()) request.id = AutoId(build.window, element);
  });
  Guarded([&] { element.SetTag(ElementTag(request, request.id)); });
  Guarded([&] { SetGeometryPart(element, request.width, request.height); });
  if (request.centred) Guarded([&] { Centre(request, build); });
  Guarded([&] { Place(request, element); });
  Guarded([&] { element.Set("Enabled", request.disabled ? "0" : "-1"); });
  Run().gSuppressEvents = false;
  // A new element is already the last in its window's tab order: the toolkit
  // appends every new widget to the focus chain.
  Guarded([&] { ApplyColour(request, build); });
  Guarded([&] { element.Set("ToolTipText", request.toolTip); });
  if (build.isNew && element.Widget()) Guarded([&] { element.Widget()->raise(); });
  if (request.hasPropertyList) {
    Guarded([&] { ApplyPropertyList(build.window, &element, request.propertyList); });
  }
  // A label of the property list may have removed the element.
  if (forms::ControlByHandle(handle) != &element) return;
  if (request.height != 0) Guarded([&] { SetGeometryPart(element, 0, request.height); });
  Guarded([&] { SetElementContainer(element, request.target); });
  if (forms::ControlByHandle(handle) != &element) return;
  Guarded([&] { element.SetVisible(!request.invisible); });
  if (build.kind == ElementKind::kOption) Guarded([&] { SelectOption(request, element); });
}

}  // namespace qz
