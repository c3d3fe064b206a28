#pragma once
// Text at an angle with a font of any size: SetLogFont fills the program's one
// font record (face, weight, italic, underline), TextOutRotated fills its height
// and escapement and writes a text with it. The record keeps its values between
// calls, so a TextOutRotated without a SetLogFont before it uses the face and
// style set last; the two run as a pair.
#include <QPainter>
#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// The font record, laid out as the classic font description.
struct LogFontRecord {
  int32_t height = 0;  // negative character height in pixels
  int32_t width = 0;
  int32_t escapement = 0;  // tenths of a degree, counter-clockwise
  int32_t orientation = 0;
  int32_t weight = 0;  // 400, or 700 for bold
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint8_t outPrecision = 0;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  std::string faceName;  // at most 31 characters
};

LogFontRecord& LogFont();

// An empty face takes the font of the service window (the application's font).
// Italic and underline are the absolute values of the arguments as bytes.
void SetLogFont(std::string_view face, int16_t bold, int16_t italic, int16_t underline);

// Writes the text with the painter's pen, its top-left corner at (x, y)
// millimetres, turned by the angle (degrees, counter-clockwise: 90 writes
// upwards), in size points. On a printer (printer not 0) the resolution of the
// painter's device converts the lengths, otherwise the screen's. The angle is taken modulo 360
// first, so that any angle makes a font.
void TextOutRotated(QPainter& painter, std::string_view text, float x, float y, int16_t angle,
                    float size, int16_t printer);

}  // namespace qz
