#include "display/pictures/image_file.h"

#include <QSaveFile>
#include <QString>

namespace qz {

bool SaveImageFile(const QImage& image, const std::string& path, const char* format) {
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!image.save(&file, format)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace qz
