#include "picture_sources/picture_files.h"

#include <QFile>
#include <QImageReader>
#include <QString>
#include <optional>
#include <vector>

#include "platform/files/paths.h"

namespace qz {
namespace {

bool IsIconFormat(const QByteArray& format) { return format == "ico" || format == "cur"; }

// The native file name; nothing when the path does not map.
std::optional<QString> NativeFile(std::string_view scriptPath) {
  const std::optional<std::string> native = MapPath(scriptPath);
  if (!native) return std::nullopt;
  return QFile::decodeName(QByteArray(native->data(), static_cast<qsizetype>(native->size())));
}

// The next image of the reader, refused before it is decoded when the header
// names a size a picture may not have.
QImage ReadChecked(QImageReader& reader) {
  const QSize size = reader.size();
  if (size.isValid() && !PictureSizeAllowed(size.width(), size.height())) return {};
  return reader.read();
}

std::vector<QImage> ReadFrames(QImageReader& reader) {
  std::vector<QImage> frames;
  const int count = reader.imageCount();
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    QImage frame = ReadChecked(reader);
    if (!frame.isNull()) frames.push_back(std::move(frame));
  }
  if (frames.empty() && count <= 0) {
    QImage frame = ReadChecked(reader);
    if (!frame.isNull()) frames.push_back(std::move(frame));
  }
  return frames;
}

}  // namespace

Picture LoadPictureFile(std::string_view scriptPath) {
  const std::optional<QString> file = NativeFile(scriptPath);
  if (!file) return {};
  QImageReader reader(*file);
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) return {};
  if (IsIconFormat(reader.format())) return Picture::Icon(ReadFrames(reader), true);
  return Picture::Bitmap(ReadChecked(reader));
}

Picture LoadIconFile(std::string_view scriptPath, int32_t size) {
  if (size < 0) return {};
  const Picture icon = LoadPictureFile(scriptPath);
  if (icon.Empty()) return {};
  const QImage& frame = icon.FrameFor(QSize(size, size));
  if (size == 0 || frame.size() == QSize(size, size)) return Picture::Icon({frame}, true);
  return Picture::Icon({frame.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)},
                       true);
}

}  // namespace qz
