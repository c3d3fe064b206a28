#include "system/file_ops/trash.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace qz {

bool MoveToTrash(const std::string& nativePath) {
  // The home trash lives in the data folder, which a fresh account may not have yet.
  QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  return QFile::moveToTrash(QFile::decodeName(QByteArray::fromStdString(nativePath)));
}

}  // namespace qz
