#pragma once
// The drag events of a script window as labels: each takes the element's whole
// tag (the window passes its own), puts its ID into ButtonID first, records the
// drag in gDragDrop and fires "_DragStart", "_Drag", "_Drop" or "_DragEnde" as
// an element or list event, or "DragStart", "Drag", "Drop", "DragEnde" as a
// window event. What the label left in the record is handed back.
#include <QMimeData>
#include <cstdint>
#include <optional>
#include <string>

namespace qz {

class F_View;

// Which family of label names an event source fires.
enum class DragFamily { kElement, kList, kWindow };

// The mouse values of a drag over or a drop; the state only when given.
void SetDDData(int16_t Button, int16_t Shift, float X, float Y,
               std::optional<int16_t> State = std::nullopt);

// The label fills a fresh data object, which is then copied into data; it may
// narrow the allowed effects through AKTION.
void FireDragStart(F_View& view, const std::string& tag, QMimeData& data, int32_t& AllowedEffects,
                   DragFamily family);
// Refused (0) unless the file mask accepts the dragged files (1) or the label
// sets an effect. data nullptr: the drag left; the data object stays.
void FireDragOver(F_View& view, const std::string& tag, const QMimeData* data, int32_t& Effect,
                  DragFamily family);
// The script's file list ends; the effect the label leaves is the drop's.
void FireDrop(F_View& view, const std::string& tag, const QMimeData* data, int32_t& Effect,
              DragFamily family);
void FireDragEnd(F_View& view, const std::string& tag, int32_t Effect, DragFamily family);

}  // namespace qz
