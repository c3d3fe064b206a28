#include "display/text/text_width.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>

#include "platform/app/display_gate.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr double kPixelsPerCharWithoutFont = 8;
constexpr double kLineHeightWithoutFont = 16;

bool HasFonts() { return NeedDisplay(); }

}  // namespace

double TextWidthPixels(std::string_view ansi) {
  if (!HasFonts()) return kPixelsPerCharWithoutFont * static_cast<double>(ansi.size());
  return QFontMetricsF(QGuiApplication::font()).horizontalAdvance(AnsiToQString(ansi));
}

QSizeF TextExtentPixels(std::string_view ansi, const QFont& font) {
  const auto lineWidth = [&](std::string_view line) {
    if (!HasFonts()) return kPixelsPerCharWithoutFont * static_cast<double>(line.size());
    return QFontMetricsF(font).horizontalAdvance(AnsiToQString(line));
  };
  double width = 0;
  int lines = 1;
  size_t start = 0;
  for (size_t end; (end = ansi.find("\r\n", start)) != ansi.npos; start = end + 2, ++lines) {
    width = std::max(width, lineWidth(ansi.substr(start, end - start)));
  }
  width = std::max(width, lineWidth(ansi.substr(start)));
  const double lineHeight = HasFonts() ? QFontMetricsF(font).height() : kLineHeightWithoutFont;
  return {width, lines * lineHeight};
}

}  // namespace qz
