#include "windows/drag_drop/drag_events.h"

#include "windows/drag_drop/drag_drop_record.h"
#include "windows/events/event_dispatch.h"
#include "windows/forms/ole_drag_drop.h"
#include "windows/view/f_view.h"
#include "windows/view/split_tag.h"

namespace qz {
namespace {

// Before anything else: a label reading ButtonID sees the source of this event.
void SetButtonId(F_View& view, const std::string& tag) {
  std::string rest;
  view.ButtonID = SplitTag(tag, rest);
}

void FireDragLabel(F_View& view, const std::string& event, DragFamily family) {
  switch (family) {
    case DragFamily::kList:
      FireListEvent(view, view.ButtonID, "_" + event, 1);
      return;
    case DragFamily::kWindow:
      FireViewEvent(view, event, 1);
      return;
    case DragFamily::kElement:
      FireElementEvent(view, view.ButtonID, "_" + event, 1);
      return;
  }
}

}  // namespace

void SetDDData(int16_t Button, int16_t Shift, float X, float Y, std::optional<int16_t> State) {
  DragDropRecord& record = gDragDrop();
  record.Button = Button;
  record.Shift = Shift;
  record.X = X;
  record.Y = Y;
  if (State) record.State = *State;
}

void FireDragStart(F_View& view, const std::string& tag, QMimeData& data, int32_t& AllowedEffects,
                   DragFamily family) {
  SetButtonId(view, tag);
  DragDropRecord& record = gDragDrop();
  record.DataObject = std::make_shared<QMimeData>();
  record.copiedFrom = nullptr;
  record.Effect = AllowedEffects;
  FireDragLabel(view, "DragStart", family);
  AllowedEffects = gDragDrop().Effect;
  if (const std::shared_ptr<QMimeData> filled = gDragDrop().DataObject) {
    forms::CopyMimeData(*filled, data);
  }
}

void FireDragOver(F_View& view, const std::string& tag, const QMimeData* data, int32_t& Effect,
                  DragFamily family) {
  SetButtonId(view, tag);
  DragDropRecord& record = gDragDrop();
  record.AllowedEffect = Effect;
  Effect = forms::dropeffect::kNone;
  record.Effect = forms::dropeffect::kNone;
  TakeDataObject(data);
  if (data && CheckDropFiles(data)) record.Effect = forms::dropeffect::kCopy;
  if (!data) record.copiedFrom = nullptr;
  FireDragLabel(view, "Drag", family);
  Effect = gDragDrop().Effect;
}

void FireDrop(F_View& view, const std::string& tag, const QMimeData* data, int32_t& Effect,
              DragFamily family) {
  SetButtonId(view, tag);
  DragDropRecord& record = gDragDrop();
  TakeDataObject(data);
  record.copiedFrom = nullptr;
  record.Effect = Effect;
  record.Files.reset();
  FireDragLabel(view, "Drop", family);
  Effect = gDragDrop().Effect;
}

void FireDragEnd(F_View& view, const std::string& tag, int32_t Effect, DragFamily family) {
  SetButtonId(view, tag);
  gDragDrop().LastEffect = Effect;
  FireDragLabel(view, "DragEnde", family);
}

}  // namespace qz
