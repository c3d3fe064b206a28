// The mouse on the bare surface of a script window: the pointer entering it,
// the selection rectangle that the user drags when the script enabled it, the
// designer frames that the user moves and resizes, the window moved by its
// surface, and the window's own mouse labels.
//
// Every label may close the window or unload frames: after each one the window
// is checked again, and the frame being dragged is looked up by its handle.
#include <QRectF>
#include <memory>
#include <vector>

#include "platform/text/number.h"
#include "windows/designer/designer_frames.h"
#include "windows/events/event_dispatch.h"
#include "windows/forms/form_units.h"
#include "windows/forms/mouse_pointer.h"
#include "windows/forms/state/window_services.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

using forms::Control;
using forms::ControlKind;

constexpr int kLeftButton = 1;

FrameBox BoxOf(const Control& frame) {
  const QRectF mm = frame.Geometry();
  return {mm.x(), mm.y(), mm.width(), mm.height()};
}

std::vector<DesignerFrame> DesignerFramesOf(const forms::Form& form) {
  std::vector<DesignerFrame> frames;
  const auto members = form.Members(ControlKind::kShape);
  for (size_t index = 1; index < members.size(); ++index) {
    const Control* shape = members[index];
    if (!shape) continue;
    frames.push_back({static_cast<int16_t>(index), BoxOf(*shape), DesignerFunction(shape->Tag()),
                      shape->Visible()});
  }
  return frames;
}

void ShowDesignerPointer(const forms::Form& form, int32_t action) {
  if (QWidget* window = form.Widget()) forms::SetMousePointer(*window, DesignerPointer(action));
}

}  // namespace

void F_View::WindowMouseMove(const forms::MouseArgs& args) {
  const float x = static_cast<float>(args.x);
  const float y = static_cast<float>(args.y);
  if (!hoverID_.empty()) FireEnterLeave({});
  if (!Open()) return;
  if (!mouseInside_) {
    mouseInside_ = true;
    FireViewEvent(*this, "MausEintritt", 1);
    if (!Open()) return;
  }
  if (selStartX_ >= 0 && EnableSelection && args.button == kLeftButton) ExtendSelection(x, y);
  DesignerMouseMove(args);
  if (hasMoveLabel_ && Open()) FireViewEvent(*this, "Mausbewegung", 1);
}

void F_View::WindowMouseDown(const forms::MouseArgs& args) {
  if (args.button != kLeftButton) {
    FireViewEvent(*this, "Zeigerknopf_rot", 1);
    return;
  }
  if (EnableSelection) {
    // A selection the user drags is no window move; a cancelled one is neither.
    StartSelection(static_cast<float>(args.x), static_cast<float>(args.y));
    return;
  }
  if (CurrentDesignerAction > 0) FireViewEvent(*this, "DesignerAktionStart", 1);
  if (Open()) FireViewEvent(*this, "Zeigerknopf_rot", 1);
  // A window the user moves by its surface: the press, after its labels,
  // becomes the drag of the whole window.
  if (MoveDirect && Open()) forms::DragFormByClient(form_);
}

void F_View::WindowMouseUp(const forms::MouseArgs& args) {
  if (args.button == kLeftButton && selStartX_ >= 0 && EnableSelection) {
    EndSelection();
    return;
  }
  // A selection whose switch went off while it was dragged ends without its
  // label, so that its rectangle does not stay on the window.
  if (args.button == kLeftButton) DropSelection();
  if (args.button == kLeftButton && CurrentDesignerAction > 0) {
    FireViewEvent(*this, "DesignerAktionEnde", 1);
    if (!Open()) return;
  }
  FireViewEvent(*this, "Maustaste_oben", 1);
}

void F_View::StartSelection(float x, float y) {
  Auswahl_X = FormatSingle(x);
  Auswahl_Y = FormatSingle(y);
  Auswahl_Breite = "0";
  Auswahl_Höhe = "0";
  Auswahl_Stopp = 0;
  FireViewEvent(*this, "Auswahl_Start", 1);
  if (!Open() || Auswahl_Stopp != 0) return;
  selStartX_ = x;
  selStartY_ = y;
  selectionRect_ = {forms::MmToPxX(x), forms::MmToPxY(y), forms::MmToPxX(x), forms::MmToPxY(y)};
  ShowSelection();
}

void F_View::ExtendSelection(float x, float y) {
  Auswahl_Breite = FormatSingle(x - selStartX_);
  Auswahl_Höhe = FormatSingle(y - selStartY_);
  selectionRect_.x2 = forms::MmToPxX(x);
  selectionRect_.y2 = forms::MmToPxY(y);
  ShowSelection();
}

void F_View::EndSelection() {
  // The rectangle goes before the label runs, so that nothing the label lets
  // happen meanwhile draws it again.
  DropSelection();
  FireViewEvent(*this, "Auswahl_Ende", 1);
}

void F_View::DropSelection() {
  selStartX_ = -1;
  selStartY_ = -1;
  if (forms::Surface* surface = form_.Widget()) surface->SetSelectionBand(std::nullopt);
}

void F_View::ShowSelection() {
  if (forms::Surface* surface = form_.Widget()) surface->SetSelectionBand(selectionRect_);
}

void F_View::DesignerMouseMove(const forms::MouseArgs& args) {
  const float x = static_cast<float>(args.x);
  const float y = static_cast<float>(args.y);
  if (args.button == kLeftButton && CurrentDesignerAction > 0) {
    DragDesignerFrame(x, y);
    return;
  }
  // While the left button is held the action stays what it was at the press:
  // a drag that began elsewhere never takes up a frame it passes.
  if ((args.button & kLeftButton) != 0) return;
  if (form_.MaxIndex(ControlKind::kShape) > 0) HitTestDesignerFrames(x, y);
}

void F_View::DragDesignerFrame(float x, float y) {
  Control* frame = form_.Find(ControlKind::kShape, CurrentDesignerImage);
  if (!frame || frame->Handle() != designerFrame_) {
    // The frame went while it was dragged: the drag ends.
    CurrentDesignerAction = 0;
    CurrentDesignerImage = 0;
    designerFrame_ = 0;
    ShowDesignerPointer(form_, 0);
    return;
  }
  const FrameBox box =
      DragFrame(BoxOf(*frame), CurrentDesignerAction, x, y, designerGrabX_, designerGrabY_);
  frame->SetGeometry(QRectF(box.left, box.top, box.width, box.height));
}

void F_View::HitTestDesignerFrames(float x, float y) {
  const DesignerHit hit = HitTestFrames(DesignerFramesOf(form_), x, y);
  CurrentDesignerAction = hit.action;
  CurrentDesignerImage = hit.index;
  designerFrame_ = 0;
  if (const Control* frame = form_.Find(ControlKind::kShape, hit.index); frame && hit.action) {
    designerFrame_ = frame->Handle();
    const QRectF mm = frame->Geometry();
    designerGrabX_ = x - static_cast<float>(mm.x());
    designerGrabY_ = y - static_cast<float>(mm.y());
  }
  ShowDesignerPointer(form_, hit.action);
}

}  // namespace qz
