#include "media/mci/media_log.h"

#include <QFile>
#include <QtGlobal>

namespace qz {

void AppendMediaLog(const std::string& line) {
  const QString path = qEnvironmentVariable("QUAZOR_MEDIA_LOG");
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::Append)) return;
  file.write(line.data(), static_cast<qint64>(line.size()));
  file.write("\n", 1);
}

}  // namespace qz
