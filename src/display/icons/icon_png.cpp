#include "display/icons/icon_png.h"

#include <QImage>
#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

#include "display/icons/icon_images.h"
#include "display/pictures/image_file.h"
#include "platform/text/text.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

// Icons larger than this are not decoded.
constexpr int kMostIconSide = 1024;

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
  return SaveImageFile(image, path, "PNG");
}

}  // namespace

bool SaveIconPng(const std::string& iconFile, int index, const std::string& pngPath) {
  const QImage image = IconImage(iconFile, index);
  return !image.isNull() && SavePng(image, pngPath);
}

}  // namespace qz
