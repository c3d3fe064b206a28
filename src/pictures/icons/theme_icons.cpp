#include "pictures/icons/theme_icons.h"

#include <QDir>
#include <QPixmap>
#include <QStandardPaths>

namespace qz {
namespace {

constexpr const char* kFallbackTheme = "Adwaita";

// The freedesktop icon folders: ~/.icons and "icons" in every data folder
// ($XDG_DATA_HOME, $XDG_DATA_DIRS), added where Qt's platform left them out.
void EnsureThemeSearchPaths() {
  QStringList paths = QIcon::themeSearchPaths();
  QStringList wanted{QDir::homePath() + QStringLiteral("/.icons")};
  wanted += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                      QStandardPaths::LocateDirectory);
  bool changed = false;
  for (const QString& path : wanted) {
    if (!paths.contains(path)) {
      paths.append(path);
      changed = true;
    }
  }
  if (changed) QIcon::setThemeSearchPaths(paths);
}

// Without a desktop (the offscreen platform, a bare X server) Qt names no theme,
// or hicolor, which holds almost nothing, and may search no icon folder at all:
// the freedesktop folders are added and Adwaita steps in for what is missing.
void EnsureFallbackTheme() {
  static const bool done = [] {
    EnsureThemeSearchPaths();
    const QString fallback = QIcon::fallbackThemeName();
    if (fallback.isEmpty() || fallback == QLatin1String("hicolor")) {
      QIcon::setFallbackThemeName(QLatin1String(kFallbackTheme));
    }
    if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QLatin1String(kFallbackTheme));
    return true;
  }();
  (void)done;
}

}  // namespace

QIcon ThemeIcon(const QStringList& names) {
  EnsureFallbackTheme();
  for (const QString& name : names) {
    if (name.isEmpty()) continue;
    if (QIcon icon = QIcon::fromTheme(name); !icon.isNull()) return icon;
  }
  return {};
}

std::optional<QImage> IconImage(const QIcon& icon, int size) {
  if (icon.isNull()) return std::nullopt;
  const QImage image = icon.pixmap(QSize(size, size)).toImage();
  if (image.isNull()) return std::nullopt;
  if (image.size() == QSize(size, size)) return image;
  return image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace qz
