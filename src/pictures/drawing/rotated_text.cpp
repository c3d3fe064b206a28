#include "pictures/drawing/rotated_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/expressions/units.h"
#include "platform/runtime.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr size_t kLongestFace = 31;
constexpr int32_t kNormalWeight = 400;
constexpr int32_t kBoldWeight = 700;
constexpr uint8_t kVariablePitch = 2;
constexpr double kTwipsPerInch = 1440;

uint8_t FlagByte(int16_t value) { return static_cast<uint8_t>(std::abs(value) & 0xFF); }

QFont FontOf(const LogFontRecord& record) {
  QFont font(AnsiToQString(record.faceName));
  if (record.height != 0) font.setPixelSize(std::abs(record.height));
  font.setBold(record.weight >= kBoldWeight);
  font.setItalic(record.italic != 0);
  font.setUnderline(record.underline != 0);
  font.setStrikeOut(record.strikeOut != 0);
  return font;
}

}  // namespace

LogFontRecord& LogFont() { return CurrentState<LogFontRecord>(); }

void SetLogFont(std::string_view face, int16_t bold, int16_t italic, int16_t underline) {
  LogFontRecord& record = LogFont();
  std::string name(face);
  if (name.empty()) name = QStringToAnsi(QGuiApplication::font().family());
  record.faceName = name.substr(0, kLongestFace);
  record.weight = bold != 0 ? kBoldWeight : kNormalWeight;
  record.width = 0;
  record.orientation = 0;
  record.italic = FlagByte(italic);
  record.underline = FlagByte(underline);
  record.pitchAndFamily = kVariablePitch;
}

void TextOutRotated(QPainter& painter, std::string_view text, float x, float y, int16_t angle,
                    float size, int16_t printer) {
  const QPaintDevice& device = *painter.device();
  const double twipsPerPixelX =
      printer != 0 ? kTwipsPerInch / device.logicalDpiX() : Units().twipsPerPixelX;
  const double twipsPerPixelY =
      printer != 0 ? kTwipsPerInch / device.logicalDpiY() : Units().twipsPerPixelY;
  LogFontRecord& record = LogFont();
  // Held to the sizes a font can be drawn with.
  constexpr double kLargestHeight = 16384;
  const double height = std::nearbyint(size * -20 / twipsPerPixelY);
  record.height = std::isnan(height)
                      ? 0
                      : static_cast<int32_t>(std::clamp(height, -kLargestHeight, kLargestHeight));
  // Modulo 360 before the tenths: the 16-bit product of a large angle would fail.
  record.escapement = (angle % 360) * 10;
  const double left = std::nearbyint(kTwipsPerMm / twipsPerPixelX * x);
  const double top = std::nearbyint(kTwipsPerMm / twipsPerPixelY * y);
  const QFont font = FontOf(record);
  painter.save();
  painter.setFont(font);
  painter.translate(left, top);
  painter.rotate(-record.escapement / 10.0);
  painter.drawText(QPointF(0, QFontMetricsF(font, &device).ascent()), AnsiToQString(text));
  painter.restore();
}

}  // namespace qz
