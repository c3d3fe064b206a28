#include "display/icons/icon_images.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <string>

#include "system/version_resource/file_source.h"
#include "system/version_resource/icon_resources.h"

namespace qz {
namespace {

bool IconImageFits(const QImageReader& reader, int mostSide) {
  const QSize size = reader.size();
  return !size.isValid() || (size.width() <= mostSide && size.height() <= mostSide);
}

}  // namespace

std::vector<QImage> IcoFrames(QIODevice& device, int mostSide) {
  QImageReader reader(&device, "ico");
  std::vector<QImage> frames;
  const int count = reader.imageCount();
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    if (!IconImageFits(reader, mostSide)) continue;
    const QImage image = reader.read();
    if (!image.isNull()) frames.push_back(image);
  }
  return frames;
}

QImage IcoFileImage(const QString& path, int32_t index, int mostSide) {
  QImageReader reader(path, "ico");
  if (index < 0 || index >= reader.imageCount() || (index > 0 && !reader.jumpToImage(index)) ||
      !IconImageFits(reader, mostSide)) {
    return {};
  }
  return reader.read();
}

std::optional<std::vector<QImage>> WindowsProgramIconFrames(const QString& path, int32_t index,
                                                            int mostSide) {
  if (index < 0) return std::vector<QImage>();
  const FileSource source(path.toStdString());
  if (!source.Valid()) return std::nullopt;
  const std::optional<ResourceSection> section = FindRsrcSection(source);
  if (!section) return std::nullopt;
  const std::optional<std::string> ico =
      ReadIconGroup(source, *section, static_cast<uint32_t>(index));
  if (!ico) return std::vector<QImage>();
  QByteArray bytes = QByteArray::fromStdString(*ico);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return IcoFrames(buffer, mostSide);
}

}  // namespace qz
