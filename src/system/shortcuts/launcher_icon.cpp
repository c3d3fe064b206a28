#include "system/shortcuts/launcher_icon.h"

#include <QBuffer>
#include <QFile>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>
#include <filesystem>
#include <optional>

#include "platform/text/text.h"
#include "system/version_resource/file_source.h"
#include "system/version_resource/icon_resources.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

// Icons larger than this are not decoded.
constexpr int kMostIconSide = 1024;

bool ShownAsItIs(const std::string& path) {
  return EndsWithNoCase(path, ".png") || EndsWithNoCase(path, ".svg") ||
         EndsWithNoCase(path, ".xpm");
}

bool DecodableIcon(const QImageReader& reader) {
  const QSize size = reader.size();
  return !size.isValid() || (size.width() <= kMostIconSide && size.height() <= kMostIconSide);
}

// Image number index of ".ico" data.
QImage IcoImageAt(QIODevice& device, int index) {
  QImageReader reader(&device, "ico");
  if (index < 0 || index >= reader.imageCount()) return {};
  if (index > 0 && !reader.jumpToImage(index)) return {};
  if (!DecodableIcon(reader)) return {};
  return reader.read();
}

// The largest image of ".ico" data: the sharpest for the menu.
QImage LargestIcoImage(QIODevice& device) {
  QImageReader reader(&device, "ico");
  QImage largest;
  const int count = reader.imageCount();
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    if (!DecodableIcon(reader)) continue;
    const QImage image = reader.read();
    if (image.width() * image.height() > largest.width() * largest.height()) largest = image;
  }
  return largest;
}

QImage ProgramIconImage(const std::string& path, int index) {
  if (index < 0) return {};
  const FileSource source(path);
  if (!source.Valid()) return {};
  const std::optional<ResourceSection> section = FindRsrcSection(source);
  if (!section) return {};
  const std::optional<std::string> ico =
      ReadIconGroup(source, *section, static_cast<uint32_t>(index));
  if (!ico) return {};
  QByteArray bytes = QByteArray::fromStdString(*ico);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return LargestIcoImage(buffer);
}

QImage IconImage(const std::string& path, int index) {
  if (!EndsWithNoCase(path, ".ico")) return ProgramIconImage(path, index);
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return IcoImageAt(file, index);
}

bool SavePng(const QImage& image, const std::string& path) {
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!image.save(&file, "PNG")) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace

std::string LauncherIconPng(const std::string& launcherPath) {
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(launcherPath), QCryptographicHash::Sha1);
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return (folder + QStringLiteral("/icons/quazor-shortcut-") +
          QString::fromLatin1(hash.toHex().left(16)) + QStringLiteral(".png"))
      .toStdString();
}

std::string LauncherIcon(const std::string& iconFile, int index, const std::string& launcherPath) {
  std::error_code error;
  if (iconFile.empty() || !fs::is_regular_file(iconFile, error)) return {};
  const std::string absolute = fs::absolute(iconFile, error).lexically_normal().string();
  if (ShownAsItIs(absolute)) return absolute;
  const QImage image = IconImage(absolute, index);
  if (image.isNull()) return {};
  const std::string png = LauncherIconPng(launcherPath);
  return SavePng(image, png) ? png : std::string();
}

}  // namespace qz
