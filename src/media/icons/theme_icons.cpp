#include "media/icons/theme_icons.h"

#include <QPixmap>

namespace qz {
namespace {

constexpr const char* kFallbackTheme = "Adwaita";

// Without a desktop (the offscreen platform, a bare X server) Qt names no theme,
// or hicolor, which holds almost nothing: Adwaita steps in for what is missing.
void EnsureFallbackTheme() {
  static const bool done = [] {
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
