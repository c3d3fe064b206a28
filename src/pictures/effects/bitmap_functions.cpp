#include "pictures/effects/bitmap_functions.h"

#include <QRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "pictures/picture.h"

namespace qz {
namespace {

constexpr double kRadiansPerDegree = 0.0174532925199433;
constexpr int kBlock = 32;
constexpr QRgb kColourBits = 0x00FFFFFF;

// Rounds to the nearest whole number, halves to the even neighbour.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Rounds down; the values lie well within the int range (a few times the
// picture's diagonal).
int Floor(double value) {
  const int whole = static_cast<int>(value);
  return value < whole ? whole - 1 : whole;
}

bool SameColour(QRgb pixel, int32_t color) {
  return (pixel & kColourBits) == (ColorToPixel(color) & kColourBits);
}

// Swaps the first and third byte: red-green-blue order into the order of the
// pixels' bytes, and back.
uint32_t SwapRedBlue(uint32_t value) {
  return (value & 0xFF00FF00u) | ((value & 0xFFu) << 16) | ((value >> 16) & 0xFFu);
}

// One colour byte lightened or darkened by the amount.
uint8_t Brighten(int value, int amount) {
  if (amount < 0) return static_cast<uint8_t>(RoundEven(value * (amount + 255) / 255.0));
  if (amount > 0) {
    return static_cast<uint8_t>(RoundEven(255 - (255 - value) * (255 - amount) / 255.0));
  }
  return static_cast<uint8_t>(value);
}

}  // namespace

void RotateBitmap(QImage& destination, int32_t centerX, int32_t centerY, const QImage& source,
                  int32_t transparentColor, double angle, int16_t flags) {
  if (source.isNull() || destination.isNull()) return;
  const QImage pixels = source.convertToFormat(QImage::Format_RGB32);
  const int width = pixels.width();
  const int height = pixels.height();
  const int side = RoundEven(std::sqrt(double(width) * width + double(height) * height) + 2);
  const int half = RoundEven(side / 2.0);
  const double radians = angle * kRadiansPerDegree;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  const bool transparent = (flags & 1) != 0;
  const QRgb leftOut = ColorToPixel(transparentColor) & kColourBits;
  const uchar* bits = pixels.constBits();
  const qsizetype bytesPerLine = pixels.bytesPerLine();
  const int left = centerX - half;
  const int top = centerY - half;
  // Only the part of the square that lies on the destination can change.
  const QRect square = QRect(left, top, side, side).intersected(destination.rect());
  if (square.isEmpty()) return;
  // The column terms of sx = (x - half) c + W / 2 - (y - half) s + 0.5 and
  // sy = (x - half) s + H / 2 + (y - half) c + 0.5, summed in that order.
  std::vector<double> columnX(square.width());
  std::vector<double> columnY(square.width());
  for (int column = square.left(); column <= square.right(); ++column) {
    const int x = column - left;
    columnX[column - square.left()] = (x - half) * c + width / 2.0;
    columnY[column - square.left()] = (x - half) * s + height / 2.0;
  }
  // Turned pictures are read across their rows: walking the square in small
  // blocks keeps the pixels read close together in memory.
  for (int blockTop = square.top(); blockTop <= square.bottom(); blockTop += kBlock) {
    const int blockBottom = std::min(blockTop + kBlock - 1, square.bottom());
    for (int blockLeft = 0; blockLeft < square.width(); blockLeft += kBlock) {
      const int blockRight = std::min(blockLeft + kBlock, square.width());
      for (int row = blockTop; row <= blockBottom; ++row) {
        // The square's rows count from its bottom, as the rows of a bitmap are stored.
        const int y = top + side - 1 - row;
        const double rowX = (y - half) * s;
        const double rowY = (y - half) * c;
        auto* out = reinterpret_cast<QRgb*>(destination.scanLine(row)) + square.left();
        for (int i = blockLeft; i < blockRight; ++i) {
          const int sx = Floor(columnX[i] - rowX + 0.5);
          const int sy = Floor(columnY[i] + rowY + 0.5);
          if (sx < 0 || sx >= width || sy < 0 || sy >= height) continue;
          const QRgb pixel =
              reinterpret_cast<const QRgb*>(bits + (height - 1 - sy) * bytesPerLine)[sx];
          if (transparent && (pixel & kColourBits) == leftOut) continue;
          out[i] = pixel | 0xFF000000u;
        }
      }
    }
  }
}

void BrightenBitmap(QImage& destination, const QImage& source, int32_t amount) {
  if (source.isNull() || destination.isNull()) return;
  const int clamped = std::clamp(amount, -255, 255);
  std::array<uint8_t, 256> table{};
  for (int value = 0; value < 256; ++value) table[value] = Brighten(value, clamped);
  const QImage pixels = source.convertToFormat(QImage::Format_RGB32);
  const int width = std::min(pixels.width(), destination.width());
  const int height = std::min(pixels.height(), destination.height());
  for (int row = 0; row < height; ++row) {
    const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(row));
    auto* out = reinterpret_cast<QRgb*>(destination.scanLine(row));
    for (int column = 0; column < width; ++column) {
      const QRgb pixel = in[column];
      out[column] = qRgb(table[qRed(pixel)], table[qGreen(pixel)], table[qBlue(pixel)]);
    }
  }
}

void GrayscaleBlt(QImage& destination, int32_t x, int32_t y, int32_t width, int32_t height,
                  const QImage& source, int32_t sourceX, int32_t sourceY, int32_t transparentColor,
                  int32_t flags) {
  if (width <= 0 || height <= 0 || source.isNull() || destination.isNull()) return;
  // A copy of the source rectangle first: source and destination may be one image.
  const QImage pixels =
      source.copy(sourceX, sourceY, width, height).convertToFormat(QImage::Format_RGB32);
  const bool transparent = (flags & 1) != 0;
  const QRect target = QRect(x, y, width, height).intersected(destination.rect());
  for (int row = target.top(); row <= target.bottom(); ++row) {
    const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(row - y));
    auto* out = reinterpret_cast<QRgb*>(destination.scanLine(row));
    for (int column = target.left(); column <= target.right(); ++column) {
      const QRgb pixel = in[column - x];
      if (transparent && SameColour(pixel, transparentColor)) continue;
      out[column] = ColorToPixel(GrayColor(PixelToColor(pixel)));
    }
  }
}

int32_t GrayColor(int32_t color) {
  const int32_t red = color & 0xFF;
  const int32_t green = (color & 0xFF00) / 256;
  const int32_t blue = (color & 0xFF0000) / 65536;
  const int32_t grey = RoundEven(green * 0.6094 + red * 0.3086 + blue * 0.082);
  return grey + 256 * grey + 65536 * grey;
}

void ColorMaskBitmap(QImage& image, int32_t width, int32_t height, int32_t mask, int32_t color) {
  if (width <= 0 || height <= 0 || image.isNull()) return;
  uint32_t maskBits = mask == 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(mask);
  uint32_t colourBits = static_cast<uint32_t>(color);
  if (color != 0 && color != -1) colourBits = SwapRedBlue(colourBits);
  if (maskBits != 0xFFFFFFFFu) maskBits = SwapRedBlue(maskBits);
  const QRect area = QRect(0, 0, width, height).intersected(image.rect());
  for (int row = area.top(); row <= area.bottom(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int column = area.left(); column <= area.right(); ++column) {
      // The fourth byte of a stored pixel carries no colour: it reads as 0.
      const uint32_t pixel = line[column] & kColourBits;
      line[column] = (colourBits | (maskBits & pixel)) | 0xFF000000u;
    }
  }
}

}  // namespace qz
