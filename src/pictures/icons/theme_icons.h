#pragma once
// Icons of the freedesktop icon theme as picture frames. The theme the desktop
// names comes first; what it lacks is taken from Adwaita (the theme the setup
// installs), then from hicolor.
#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

namespace qz {

// The first of the names the themes know; a null icon when none.
QIcon ThemeIcon(const QStringList& names);

// The icon at size x size pixels; nothing for a null icon.
std::optional<QImage> IconImage(const QIcon& icon, int size);

}  // namespace qz
