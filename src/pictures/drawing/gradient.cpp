#include "pictures/drawing/gradient.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "pictures/picture.h"
#include "platform/fault.h"
#include "platform/system_colors.h"

namespace qz {
namespace {

struct Channels {
  int red;
  int green;
  int blue;
};

int32_t Resolved(int32_t colour) { return colour < 0 ? GetSysColor(colour & 0xFF) : colour; }

Channels ChannelsOf(int32_t colour) {
  return {colour & 0xFF, (colour / 256) & 0xFF, (colour / 65536) & 0xFF};
}

// Rounds half to even, held to a range far beyond any image: a caller's
// coordinates may be anything.
int RoundEven(float value) {
  constexpr float kFar = 1e9f;
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(value, -kFar, kFar)));
}

int ChannelAt(int start, int step, float change) {
  return std::clamp(RoundEven(static_cast<float>(start + step * change)), 0, 255);
}

}  // namespace

void FillGradient(QImage& surface, int16_t flags, int32_t colorA, int32_t colorB, float left,
                  float top, float width, float height, int16_t count) {
  if (surface.isNull()) return;
  const Channels a = ChannelsOf(Resolved(colorA));
  const Channels b = ChannelsOf(Resolved(colorB));
  const bool sideBySide = (flags & 1) != 0;
  const bool mirrored = (flags & 2) != 0;
  const int bands = Resolved(colorA) == Resolved(colorB) ? 1 : count;
  if (bands == 0) RaiseError(err::kDivisionByZero);
  const float step =
      sideBySide ? width / static_cast<float>(bands) : height / static_cast<float>(bands);
  const float factor = mirrored ? 2.0f : 1.0f;
  const float redChange = static_cast<float>(b.red - a.red) / bands * factor;
  const float greenChange = static_cast<float>(b.green - a.green) / bands * factor;
  const float blueChange = static_cast<float>(b.blue - a.blue) / bands * factor;
  // Across the bands each spans the whole rectangle; along them band i ends at
  // start + i * step and the next one starts a pixel before that end.
  const float start = sideBySide ? left : top;
  const int acrossFrom = RoundEven(sideBySide ? top : left);
  const int acrossTo = RoundEven(sideBySide ? top + height : left + width);
  QPainter painter(&surface);
  int bandStart = RoundEven(start);
  for (int i = 1; i <= bands; ++i) {
    const int k = mirrored && i > bands / 2.0 ? bands - i : i;
    const QColor colour(ChannelAt(a.red, k, redChange), ChannelAt(a.green, k, greenChange),
                        ChannelAt(a.blue, k, blueChange));
    const int bandEnd = RoundEven(start + static_cast<float>(i) * step);
    const QRect band =
        sideBySide ? QRect(QPoint(bandStart, acrossFrom), QPoint(bandEnd - 1, acrossTo - 1))
                   : QRect(QPoint(acrossFrom, bandStart), QPoint(acrossTo - 1, bandEnd - 1));
    if (bandEnd > bandStart && acrossTo > acrossFrom) painter.fillRect(band, colour);
    bandStart = bandEnd - 1;
  }
}

}  // namespace qz
