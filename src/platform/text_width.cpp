#include "platform/text_width.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include "platform/text.h"

namespace qz {

double TextWidthPixels(std::string_view ansi) {
  constexpr double kPixelsPerCharWithoutFont = 8;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    return kPixelsPerCharWithoutFont * static_cast<double>(ansi.size());
  }
  return QFontMetricsF(QGuiApplication::font()).horizontalAdvance(AnsiToQString(ansi));
}

}  // namespace qz
