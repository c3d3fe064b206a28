#pragma once
// The pixel routines of the picture effects. They work on opaque images
// (QImage::Format_RGB32) in pixels; colours are numbers red + 256 * green +
// 65536 * blue. Rectangles reaching past an image are cut to it. Each routine
// reads its pixels once, computes in memory and writes once; none returns a
// result, and each does nothing when there is nothing to draw.
#include <QImage>
#include <cstdint>

namespace qz {

// Draws the source turned by the angle (degrees, clockwise on the screen) about
// its centre, with that centre at (centerX, centerY) of the destination. Only
// the square of the source's diagonal plus 2 pixels around the centre changes;
// with bit 0 of flags set, source pixels of the transparent colour leave the
// destination as it was.
void RotateBitmap(QImage& destination, int32_t centerX, int32_t centerY, const QImage& source,
                  int32_t transparentColor, double angle, int16_t flags);

// Writes the source's pixels into the destination (from its top-left corner),
// lighter for an amount above 0 and darker below 0; the amount is held to
// -255..255.
void BrightenBitmap(QImage& destination, const QImage& source, int32_t amount);

// Draws the source rectangle (sourceX, sourceY, width, height) in grey at (x, y)
// of the destination; with bit 0 of flags set, source pixels of the transparent
// colour leave the destination as it was. Source and destination may be the
// same image.
void GrayscaleBlt(QImage& destination, int32_t x, int32_t y, int32_t width, int32_t height,
                  const QImage& source, int32_t sourceX, int32_t sourceY, int32_t transparentColor,
                  int32_t flags);

// The grey of a colour: 0.6094 green + 0.3086 red + 0.082 blue, rounded (halves to
// even), in all three channels.
int32_t GrayColor(int32_t color);

// Every pixel p of the rectangle (0, 0, width, height) becomes color Or (mask And
// p); a mask of 0 counts as all bits, and a colour of -1 makes every pixel white.
void ColorMaskBitmap(QImage& image, int32_t width, int32_t height, int32_t mask, int32_t color);

}  // namespace qz
