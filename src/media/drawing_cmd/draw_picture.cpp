#include "media/drawing_cmd/draw_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/expressions/units.h"
#include "core/support/shared_helpers.h"
#include "picture_sources/picture_names.h"
#include "pictures/effects/bitmap_functions.h"
#include "pictures/picture.h"
#include "pictures/scratch_box.h"
#include "platform/fault.h"
#include "platform/text/number.h"

namespace qz {
namespace {

// A rotated tile may be larger than the surface only by this factor, so that an
// absurd size allocates nothing beyond what could be seen.
constexpr qint64 kRotatedTileSurfaces = 4;

QImage LoadedPicture() {
  const ScratchBox& box = Scratch().TempPic;
  return box.picture.OnBackColor(box.backColor);
}

void KeepInTempPic(const QImage& image) {
  Scratch().TempPic.picture = Picture::Bitmap(image);
  Scratch().TempPic2.picture = Picture::Bitmap(image);
}

// Turns the source rectangle of the loaded picture over in place: the work box
// starts empty in its back colour, so what lies outside the rectangle is lost,
// and the loaded picture becomes the work box's image.
void FlipInPlace(const DrawState& state, bool vertical) {
  const PictureState& p = state.picture;
  const QImage picture = LoadedPicture();
  if (picture.isNull()) return;
  QImage work(picture.size(), QImage::Format_RGB32);
  work.fill(ColorToPixel(Scratch().TempPic2.backColor));
  const QRectF source(p.J * state.pxX, p.K * state.pxY, p.S * state.pxX, p.T * state.pxY);
  {
    QPainter painter(&work);
    painter.drawImage(source, picture.mirrored(!vertical, vertical),
                      QRectF(vertical ? source.x() : picture.width() - source.right(),
                             vertical ? picture.height() - source.bottom() : source.y(),
                             source.width(), source.height()));
  }
  KeepInTempPic(work);
}

// Widens or heightens the box no more than the picture's shape allows.
void KeepProportions(DrawState& state) {
  PictureState& p = state.picture;
  if (p.T == 0 || state.H == 0 || p.S == 0) return;
  const float shape = p.S / p.T;
  const float box = state.W / state.H;
  if (box >= shape) {
    if (p.centre) state.X += (state.W - state.H / p.T * p.S) / 2;
    state.W = state.H / p.T * p.S;
  } else {
    if (p.centre) state.Y += (state.H - p.T * (state.W / p.S)) / 2;
    state.H = state.W / p.S * p.T;
  }
}

int32_t TransparentColour(const PictureState& p, const QImage& picture) {
  const double key = StrToNumber(p.key);
  if (key > 0) return ParseColor(p.key, true);
  if (key < 0 && !picture.isNull()) return PixelToColor(picture.pixel(0, 0));
  return 0;
}

// The source rectangle in the destination's pixels, stretched with nearest
// pixels; only the part that lies on the surface is made. Pixels of the key
// colour become transparent. A mirrored destination takes the source's columns
// (rows) from the far end.
struct Mirror {
  bool x = false;
  bool y = false;
};

QImage StretchedPart(const QImage& picture, const QRect& source, const QRect& destination,
                     const QRect& visible, Mirror mirror, bool keyed, QRgb key) {
  QImage part(visible.size(), QImage::Format_ARGB32_Premultiplied);
  part.fill(Qt::transparent);
  for (int y = 0; y < visible.height(); ++y) {
    qint64 row = visible.top() + y - destination.top();
    if (mirror.y) row = destination.height() - 1 - row;
    const int sy = source.top() + static_cast<int>(row * source.height() / destination.height());
    if (sy < 0 || sy >= picture.height()) continue;
    const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(sy));
    auto* out = reinterpret_cast<QRgb*>(part.scanLine(y));
    for (int x = 0; x < visible.width(); ++x) {
      qint64 column = visible.left() + x - destination.left();
      if (mirror.x) column = destination.width() - 1 - column;
      const int sx =
          source.left() + static_cast<int>(column * source.width() / destination.width());
      if (sx < 0 || sx >= picture.width()) continue;
      const QRgb pixel = in[sx] | 0xFF000000u;
      if (keyed && (pixel & 0xFFFFFF) == (key & 0xFFFFFF)) continue;
      out[x] = pixel;
    }
  }
  return part;
}

QRect PixelRect(const DrawState& state, float x, float y, float w, float h) {
  return QRect(ToDrawPx(x, state.pxX), ToDrawPx(y, state.pxY), ToDrawPx(w, state.pxX),
               ToDrawPx(h, state.pxY));
}

// TransparentBlt, AlphaBlend or StretchBlt of the source onto the surface; only
// the copy mirrors for a negative width or height, the other two draw nothing.
void Blit(const DrawState& state, DrawSurface& surface, const QImage& picture, bool keyed,
          int32_t transparent) {
  const PictureState& p = state.picture;
  const QRect source = PixelRect(state, p.J, p.K, p.S, p.T);
  const QRect given = PixelRect(state, state.X, state.Y, state.W, state.H);
  const bool copy = !keyed && p.opacity == 0;
  const Mirror mirror{given.width() < 0, given.height() < 0};
  QImage* pixels = surface.Pixels(false);
  if (!pixels || source.width() <= 0 || source.height() <= 0 || given.width() == 0 ||
      given.height() == 0 || (!copy && (mirror.x || mirror.y))) {
    return;
  }
  const QRect destination(std::min(given.left(), given.left() + given.width()),
                          std::min(given.top(), given.top() + given.height()),
                          std::abs(given.width()), std::abs(given.height()));
  const QRect visible = destination.intersected(pixels->rect());
  if (visible.isEmpty()) return;
  const QImage part = StretchedPart(picture.convertToFormat(QImage::Format_RGB32), source,
                                    destination, visible, mirror, keyed, ColorToPixel(transparent));
  surface.Plain([&](QPainter& painter) {
    if (!copy && !keyed) painter.setOpacity(p.opacity / 255.0);
    painter.drawImage(visible.topLeft(), part);
  });
}

void RotateTile(const DrawState& state, DrawSurface& surface, const QImage& picture, bool keyed,
                int32_t transparent) {
  const PictureState& p = state.picture;
  const int width = ToDrawPx(state.W, state.pxX);
  const int height = ToDrawPx(state.H, state.pxY);
  QImage* pixels = surface.Pixels(false);
  if (!pixels || !PictureSizeAllowed(width, height) ||
      qint64(width) * height >
          kRotatedTileSurfaces * std::max<qint64>(pixels->width() * qint64(pixels->height()), 1)) {
    return;
  }
  QImage tile(width, height, QImage::Format_RGB32);
  tile.fill(ColorToPixel(Scratch().TempPic2.backColor));
  QPainter(&tile).drawImage(QRectF(tile.rect()), picture,
                            QRectF(0, 0, p.S * state.pxX, p.T * state.pxY));
  Scratch().TempPic2.picture = Picture::Bitmap(tile);
  const int centerX = ToDrawPx(state.X + state.W / 2, state.pxX);
  const int centerY = ToDrawPx(state.Y + state.H / 2, state.pxY);
  RotateBitmap(*pixels, centerX, centerY, tile, transparent, p.V, keyed ? 1 : 0);
}

void DrawOne(const DrawState& state) {
  DrawSurface* surface = state.Surface();
  if (!surface) return;
  const PictureState& p = state.picture;
  const QImage picture = LoadedPicture();
  const bool keyed = !p.key.empty();
  const int32_t transparent = keyed ? TransparentColour(p, picture) : 0;
  if (p.V != 0) {
    RotateTile(state, *surface, picture, keyed, transparent);
  } else if (!keyed && (state.printer || p.pictureObject)) {
    // The picture keeps its own transparency here.
    surface->PaintPicture(Scratch().TempPic.picture.Shown(), state.X, state.Y, state.W, state.H,
                          p.J, p.K, p.S, p.T);
    return;
  } else {
    Blit(state, *surface, picture, keyed, transparent);
  }
  if (!state.printer) surface->Refresh();
}

// The first of the steps from origin that can reach the surface's left or top
// edge (0 when the origin lies on it): tiles further out are skipped by
// counting, not by walking them.
int64_t FirstStep(float origin, float step) {
  return origin < -step ? static_cast<int64_t>(std::floor(-double(origin) / step)) - 1 : 0;
}

// Columns from X0 to X0 + W0 (inclusive) in steps of the picture's width, rows
// likewise; the last column and row are cut, not squeezed. Tiles beyond the
// surface's right or bottom edge are left out, and tiles narrower than half a
// pixel, which draw nothing, are not walked.
void DrawTiles(DrawState& state) {
  DrawSurface* surface = state.Surface();
  PictureState& p = state.picture;
  if (!surface || !(p.S * state.pxX >= 0.5f) || !(p.T * state.pxY >= 0.5f)) return;
  const float x0 = state.X;
  const float y0 = state.Y;
  const float w0 = state.W;
  const float h0 = state.H;
  const float t0 = p.T;
  const float stepX = p.S;
  const float right = std::min(x0 + w0, static_cast<float>(surface->ScaleWidth()));
  const float bottom = std::min(y0 + h0, static_cast<float>(surface->ScaleHeight()));
  for (int64_t column = FirstStep(x0, stepX);; ++column) {
    state.X = static_cast<float>(x0 + double(column) * stepX);
    if (!(state.X <= right)) break;
    if (x0 + w0 < state.X + p.S) p.S = x0 + w0 - state.X;
    state.W = p.S;
    for (int64_t row = FirstStep(y0, t0);; ++row) {
      state.Y = static_cast<float>(y0 + double(row) * t0);
      if (!(state.Y <= bottom)) break;
      p.T = t0;
      if (y0 + h0 < state.Y + p.T) p.T = y0 + h0 - state.Y;
      state.H = p.T;
      DrawOne(state);
    }
  }
}

}  // namespace

void WriteText(DrawState& state, const std::string& text) {
  DrawSurface* surface = state.Surface();
  if (text.empty() || !surface) return;
  surface->SetForeColor(state.C);
  surface->SetFontTransparent(false);
  surface->SetCurrent(state.X + 1, state.Y - static_cast<float>(surface->FontSize() / 5));
  surface->Print(" " + text + " ");
  surface->SetFontTransparent(true);
  if (!state.printer) surface->Refresh();
}

int16_t OpacityOf(double percent) {
  const std::optional<int16_t> whole = RoundToInt16(percent);
  if (!whole) RaiseError(err::kOverflow);
  const int n = std::clamp<int>(*whole, 0, 100);
  const double opacity = std::nearbyint(255 - n * 2.55);
  return static_cast<int16_t>(std::max(opacity, 1.0));
}

void DrawPictureStep(DrawState& state) {
  PictureState& p = state.picture;
  if (p.name.empty() || !p.draw) return;
  if (!state.cGiven) {
    if (DrawSurface* surface = state.Surface()) state.C = surface->BackColor();
  }
  if (!LoadPictureByName(p.name, state.C, false)) return;
  const QImage picture = LoadedPicture();
  const UnitMetrics& units = Units();
  if (p.S == 0) p.S = static_cast<float>(picture.width() * units.twipsPerPixelX / kTwipsPerMm);
  if (p.T == 0) p.T = static_cast<float>(picture.height() * units.twipsPerPixelY / kTwipsPerMm);
  if (state.W == 0) state.W = p.S;
  if (state.H == 0) state.H = p.T;
  if (p.flipVertical) FlipInPlace(state, true);
  if (p.flipHorizontal) FlipInPlace(state, false);
  if (p.keepProportions) KeepProportions(state);
  if (p.tile) {
    DrawTiles(state);
  } else {
    DrawOne(state);
  }
}

}  // namespace qz
