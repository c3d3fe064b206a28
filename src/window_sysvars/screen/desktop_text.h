#pragma once
// Texts drawn onto the desktop: each is a small always-on-top window shaped to
// its letters, which lets every click through and takes no focus. They stay
// until the desktop is redrawn, which here means RemoveDesktopTexts.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>

namespace qz {

void DrawDesktopText(QPoint at, const QString& text, const QFont& font, const QColor& colour);
void RemoveDesktopTexts();
// How many texts are on the desktop now.
int DesktopTextCount();

}  // namespace qz
