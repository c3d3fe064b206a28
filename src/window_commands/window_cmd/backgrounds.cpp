#include "window_commands/window_cmd/backgrounds.h"

#include <QPainter>

#include "pictures/drawing/gradient.h"

namespace qz {
namespace {

constexpr int16_t kGradientBands = 128;

int32_t ColourNumber(const QColor& colour) {
  return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

}  // namespace

void GradientBackground(forms::Form& form, int16_t flags) {
  forms::Surface* window = form.Widget();
  if (!window) return;
  QImage& drawing = window->Image();
  const QPalette& palette = window->palette();
  FillGradient(drawing, flags, ColourNumber(palette.color(QPalette::Window)),
               ColourNumber(palette.color(QPalette::WindowText)), 0, 0,
               static_cast<float>(window->width()), static_cast<float>(window->height()),
               kGradientBands);
  window->update();
}

void TileBackground(forms::Form& form, const Picture& picture) {
  forms::Surface* window = form.Widget();
  if (!window || picture.Empty()) return;
  QImage tile = picture.Shown();
  if (forms::Control* holder = form.Find(forms::ControlKind::kPicHolder, 0)) {
    if (forms::Surface* box = holder->GetSurface()) {
      tile = picture.OnBackColor(ColourNumber(box->palette().color(QPalette::Window)));
      box->resize(tile.size());
      box->Clear();
      QPainter(&box->Image()).drawImage(0, 0, tile);
    }
  }
  // Tiles from (0, 0) in the picture's size, as many as the window needs: the
  // last ones in each row and column are cut at the window's edge.
  QImage& drawing = window->Image();
  QPainter painter(&drawing);
  painter.fillRect(QRect(QPoint(0, 0), window->size()), QBrush(tile));
  window->update();
}

}  // namespace qz
