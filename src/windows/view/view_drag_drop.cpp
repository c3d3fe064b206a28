// The drag events of the window and its elements: which family of label names
// each source fires, and the handlers that record the mouse values first. The
// drive list starts and ends drags as an element and takes drags as a list.
#include <optional>

#include "windows/drag_drop/drag_events.h"
#include "windows/forms/controls/control.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

using forms::Control;
using forms::ControlKind;

enum class DragPhase { kSource, kTarget };

// The family of a source; none for the kinds without drag events.
std::optional<DragFamily> DragFamilyOf(const Control* control, DragPhase phase) {
  if (!control) return DragFamily::kWindow;
  switch (control->Kind()) {
    case ControlKind::kButton:
    case ControlKind::kImage:
    case ControlKind::kLabel:
    case ControlKind::kOption:
    case ControlKind::kPicture:
    case ControlKind::kText:
    case ControlKind::kDirList:
      return DragFamily::kElement;
    case ControlKind::kList:
    case ControlKind::kCombo:
      return DragFamily::kList;
    case ControlKind::kDriveList:
      return phase == DragPhase::kSource ? DragFamily::kElement : DragFamily::kList;
    default:
      return std::nullopt;
  }
}

int16_t DragInt16(int value) { return static_cast<int16_t>(value); }

}  // namespace

std::string F_View::DragTag(const Control* control) const {
  return control ? control->Tag() : Tag();
}

void F_View::OnOleStartDrag(Control* control, QMimeData& data, int& allowed) {
  const std::optional<DragFamily> family = DragFamilyOf(control, DragPhase::kSource);
  if (!family) return;
  auto keep = shared_from_this();
  int32_t effects = allowed;
  FireDragStart(*this, DragTag(control), data, effects, *family);
  allowed = effects;
}

void F_View::OnOleDragOver(Control* control, const QMimeData* data, int& effect,
                           const forms::DragArgs& args) {
  const std::optional<DragFamily> family = DragFamilyOf(control, DragPhase::kTarget);
  if (!family) return;
  auto keep = shared_from_this();
  SetDDData(DragInt16(args.button), DragInt16(args.shift), static_cast<float>(args.x),
            static_cast<float>(args.y), DragInt16(args.state));
  int32_t chosen = effect;
  FireDragOver(*this, DragTag(control), data, chosen, *family);
  effect = chosen;
}

void F_View::OnOleDragDrop(Control* control, const QMimeData* data, int& effect,
                           const forms::DragArgs& args) {
  const std::optional<DragFamily> family = DragFamilyOf(control, DragPhase::kTarget);
  if (!family) return;
  auto keep = shared_from_this();
  SetDDData(DragInt16(args.button), DragInt16(args.shift), static_cast<float>(args.x),
            static_cast<float>(args.y), int16_t{0});
  int32_t chosen = effect;
  FireDrop(*this, DragTag(control), data, chosen, *family);
  effect = chosen;
}

void F_View::OnOleCompleteDrag(Control* control, int effect) {
  const std::optional<DragFamily> family = DragFamilyOf(control, DragPhase::kSource);
  if (!family) return;
  auto keep = shared_from_this();
  FireDragEnd(*this, DragTag(control), effect, *family);
}

}  // namespace qz
