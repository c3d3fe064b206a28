#include "system/shortcuts/launcher_icon.h"

#include <QCryptographicHash>
#include <QStandardPaths>
#include <QString>
#include <filesystem>

#include "platform/text/text.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

bool ShownAsItIs(const std::string& path) {
  return EndsWithNoCase(path, ".png") || EndsWithNoCase(path, ".svg") ||
         EndsWithNoCase(path, ".xpm");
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
  const std::string png = LauncherIconPng(launcherPath);
  return LauncherIcons().SaveIconPng(absolute, index, png) ? png : std::string();
}

}  // namespace qz
