#include "system/shortcuts/launcher_icon.h"

#include <QCryptographicHash>
#include <QImage>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/text/text.h"
#include "system/version_resource/icon_images.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

// Icons larger than this are not decoded.
constexpr int kMostIconSide = 1024;

bool ShownAsItIs(const std::string& path) {
  return EndsWithNoCase(path, ".png") || EndsWithNoCase(path, ".svg") ||
         EndsWithNoCase(path, ".xpm");
}

// The sharpest image for the menu: the largest.
QImage LargestImage(const std::vector<QImage>& images) {
  QImage largest;
  for (const QImage& image : images) {
    if (image.width() * image.height() > largest.width() * largest.height()) largest = image;
  }
  return largest;
}

QImage IconImage(const std::string& path, int index) {
  const QString file = QString::fromStdString(path);
  if (EndsWithNoCase(path, ".ico")) return IcoFileImage(file, index, kMostIconSide);
  const std::optional<std::vector<QImage>> frames =
      WindowsProgramIconFrames(file, index, kMostIconSide);
  return frames ? LargestImage(*frames) : QImage();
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
