#pragma once
// gDragDrop: the one record of the current drag-and-drop operation, which the
// drag events of the script windows fill and the DRAGDROP system variables read
// and change. The data object is a copy of the drag's data that outlives the
// drag, so the script can still read it after the drop.
#include <QMimeData>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace qz {

struct DragDropRecord {
  std::shared_ptr<QMimeData> DataObject;  // none before the first drag
  // A file list the script set; it stands for the data object's own list until
  // the next drop.
  std::optional<std::vector<std::string>> Files;
  int32_t Effect = 0;         // 0 none, 1 copy, 2 move
  int32_t LastEffect = 0;     // how the last drag from a script element ended
  int32_t AllowedEffect = 0;  // what the source allows
  int16_t Button = 0;         // 1 left, 2 right, 4 middle
  int16_t Shift = 0;          // 1 Shift, 2 Ctrl, 4 Alt
  float X = 0;
  float Y = 0;
  int16_t State = 0;     // 0 entering, 1 leaving, 2 over
  std::string FileMask;  // ";"-separated patterns
  // The drag data copied last, so the moves of one drag copy it once.
  const QMimeData* copiedFrom = nullptr;
};

DragDropRecord& gDragDrop();
// Empties the record: no data object, no file list, all numbers 0, no mask.
void ResetDragDrop();

// The data object becomes a copy of the drag's data (none: it stays as it is).
void TakeDataObject(const QMimeData* data);
// The data object, made empty when there is none yet.
QMimeData& EnsureDataObject();

// The local files of the data's file list as native paths in Windows-1252.
std::vector<std::string> DataObjectFiles(const QMimeData* data);
// The files the script sees: its own list while set, else the data object's.
std::vector<std::string> DragDropFiles();
// Adds a file (a native path in Windows-1252) to the data's file list.
void AddDataObjectFile(QMimeData& data, const std::string& path);

// True when the data offers at least one file and every file matches one of the
// ";"-separated patterns of FileMask (upper-cased, wildcards "*", "?", "#",
// "[..]"). An empty mask accepts nothing.
bool CheckDropFiles(const QMimeData* data);

}  // namespace qz
