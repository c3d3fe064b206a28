#include "pictures/effects/image_effect.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/expressions/expression.h"
#include "core/support/shared_helpers.h"
#include "model/text/splitters.h"
#include "pictures/effects/bitmap_functions.h"
#include "pictures/effects/state_drawing.h"
#include "platform/fault.h"
#include "platform/text/number.h"

namespace qz {
namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kDefaultMask = 0xFFFFFF;

int16_t EffectInt16Of(const std::string& text) {
  const std::optional<int16_t> value = RoundToInt16(CalcExpr(text));
  if (!value) RaiseError(err::kOverflow);
  return *value;
}

int32_t Int32Of(double number) {
  const std::optional<int32_t> value = RoundToInt32(number);
  if (!value) RaiseError(err::kOverflow);
  return *value;
}

void Mirror(QImage& canvas, const std::string& how) {
  int16_t mode = EffectInt16Of(how);
  if (mode == 0) mode = 1;
  canvas = canvas.mirrored((mode & 1) != 0, (mode & 2) != 0);
}

// Effect 5 takes the target's own pixels, not the canvas: an icon cannot be read
// as a bitmap and keeps its brightness.
void Brighten(Picture& target, QImage& canvas, const std::string& percent, ScratchBox& tempPic) {
  tempPic.picture = target;
  const int32_t amount = Int32Of(CalcExpr(percent) * 2.55);
  if (target.Kind() == PictureKind::kBitmap) BrightenBitmap(canvas, target.Shown(), amount);
}

void Rotate(const Picture& target, QImage& canvas, const std::string& degrees,
            const std::string& colourText, ScratchBox& tempPic, ScratchBox& tempPic2) {
  const int16_t angle = EffectInt16Of(degrees);
  const int32_t centerX = static_cast<int32_t>(std::nearbyint(canvas.width() / 2.0));
  const int32_t centerY = static_cast<int32_t>(std::nearbyint(canvas.height() / 2.0));
  const bool withColour = !colourText.empty();
  const int32_t colour = ParseColor(colourText, false);
  if (withColour) tempPic2.backColor = colour;
  canvas.fill(ColorToPixel(tempPic2.backColor));
  tempPic.picture = target;
  RotateBitmap(canvas, centerX, centerY, target.OnBackColor(tempPic.backColor), colour, angle,
               withColour ? 1 : 0);
}

void ColourMask(QImage& canvas, const std::string& maskText, const std::string& colourText) {
  int32_t mask = Int32Of(CalcExpr(maskText));
  if (mask == 0) mask = kDefaultMask;
  const int32_t colour = Int32Of(CalcExpr(colourText));
  ColorMaskBitmap(canvas, canvas.width(), canvas.height(), mask, colour);
}

}  // namespace

void ApplyImageEffect(Picture& target, std::string_view effect, ScratchBox& tempPic,
                      ScratchBox& tempPic2) {
  std::string number;
  std::string a;
  std::string b;
  std::string rest = "~~";
  SplitParams(effect, number, a, b, rest, true);
  if (number.empty() || target.Empty()) return;
  QImage canvas = target.OnBackColor(tempPic2.backColor);
  const double kind = std::floor(CalcExpr(number));
  if (kind == 1) {
    const int32_t flags = Int32Of(CalcExpr(a));
    GrayscaleBlt(canvas, 0, 0, canvas.width(), canvas.height(), canvas, 0, 0, ParseColor(b, false),
                 flags);
  } else if (kind == 2) {
    canvas.invertPixels(QImage::InvertRgb);
  } else if (kind == 3) {
    DrawDisabledState(canvas, target);
  } else if (kind == 4) {
    DrawUnionState(canvas, target);
  } else if (kind == 5) {
    Brighten(target, canvas, a, tempPic);
    target = Picture::Bitmap(canvas);
    tempPic2.picture = target;
    return;
  } else if (kind == 6) {
    Mirror(canvas, a);
  } else if (kind == 7) {
    Rotate(target, canvas, a, b, tempPic, tempPic2);
  } else if (kind == 8) {
    ColourMask(canvas, a, b);
  }
  target = Picture::Bitmap(canvas);
  tempPic2.picture = target;
  tempPic2.backColor = kWhite;
}

}  // namespace qz
