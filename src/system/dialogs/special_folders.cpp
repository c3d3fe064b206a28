// QStandardPaths reads the XDG user folders (user-dirs.dirs) and falls back to
// the usual names below the home folder.
#include "system/dialogs/special_folders.h"

#include <QDir>
#include <QStandardPaths>
#include <array>
#include <utility>

namespace qz {
namespace {

constexpr std::array<std::pair<int, QStandardPaths::StandardLocation>, 9> kSpecialFolders = {{
    {0, QStandardPaths::DesktopLocation},
    {5, QStandardPaths::DocumentsLocation},
    {13, QStandardPaths::MusicLocation},
    {14, QStandardPaths::MoviesLocation},
    {16, QStandardPaths::DesktopLocation},
    {26, QStandardPaths::GenericConfigLocation},
    {28, QStandardPaths::GenericDataLocation},
    {39, QStandardPaths::PicturesLocation},
    {40, QStandardPaths::HomeLocation},
}};

}  // namespace

std::string GetFolderPathByCSIDL(int number) {
  for (const auto& [csidl, location] : kSpecialFolders) {
    if (csidl != number) continue;
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty() || !QDir().mkpath(path)) return {};
    return QFile::encodeName(QDir::cleanPath(path)).toStdString();
  }
  return {};
}

}  // namespace qz
