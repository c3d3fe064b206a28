#include "windows/drag_drop/drag_drop_record.h"

#include <QUrl>

#include "platform/text/text.h"
#include "windows/forms/ole_drag_drop.h"

namespace qz {
namespace {

std::vector<std::string> UpperFileMasks(const std::string& mask) {
  std::vector<std::string> masks;
  if (mask.empty()) return masks;
  size_t start = 0;
  while (start <= mask.size()) {
    size_t end = mask.find(';', start);
    if (end == std::string::npos) end = mask.size();
    masks.push_back(UpperAnsi(std::string_view(mask).substr(start, end - start)));
    start = end + 1;
  }
  return masks;
}

bool MatchesOneFileMask(const std::string& file, const std::vector<std::string>& masks) {
  const std::string upper = UpperAnsi(file);
  for (const std::string& mask : masks) {
    if (LikeMatch(upper, mask)) return true;
  }
  return false;
}

}  // namespace

DragDropRecord& gDragDrop() { return CurrentState<DragDropRecord>(); }

void ResetDragDrop() { gDragDrop() = DragDropRecord(); }

void TakeDataObject(const QMimeData* data) {
  DragDropRecord& record = gDragDrop();
  if (!data || (data == record.copiedFrom && record.DataObject)) return;
  auto copy = std::make_shared<QMimeData>();
  forms::CopyMimeData(*data, *copy);
  record.DataObject = std::move(copy);
  record.copiedFrom = data;
}

QMimeData& EnsureDataObject() {
  DragDropRecord& record = gDragDrop();
  if (!record.DataObject) record.DataObject = std::make_shared<QMimeData>();
  return *record.DataObject;
}

std::vector<std::string> DataObjectFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (!data || !data->hasUrls()) return files;
  const QList<QUrl> urls = data->urls();
  files.reserve(static_cast<size_t>(urls.size()));
  for (const QUrl& url : urls) {
    if (url.isLocalFile()) files.push_back(QStringToAnsi(url.toLocalFile()));
  }
  return files;
}

std::vector<std::string> DragDropFiles() {
  const DragDropRecord& record = gDragDrop();
  if (record.Files) return *record.Files;
  return DataObjectFiles(record.DataObject.get());
}

void AddDataObjectFile(QMimeData& data, const std::string& path) {
  QList<QUrl> urls = data.urls();
  urls.append(QUrl::fromLocalFile(AnsiToQString(path)));
  data.setUrls(urls);
}

bool CheckDropFiles(const QMimeData* data) {
  const std::vector<std::string> files = DataObjectFiles(data);
  if (files.empty()) return false;
  const std::vector<std::string> masks = UpperFileMasks(gDragDrop().FileMask);
  for (const std::string& file : files) {
    if (!MatchesOneFileMask(file, masks)) return false;
  }
  return true;
}

}  // namespace qz
