#include "window_commands/window_cmd/window_background.h"

#include <QPainter>

#include "picture_sources/picture_names.h"
#include "platform/text/number.h"
#include "window_commands/window_cmd/backgrounds.h"
#include "window_commands/window_cmd/held_rect.h"
#include "windows/forms/form_units.h"
#include "windows/forms/state/window_services.h"
#include "windows/service/service_window.h"
#include "windows/view/window_shape.h"

namespace qz {
namespace {

constexpr int32_t kRemoveShape = 2;
constexpr int32_t kSeeThroughBackColor = 3;

forms::Surface* SurfaceOf(F_View& view) { return view.Form().Widget(); }

// Pic1 keeps the picture that a stretched or tiled background was made from.
void KeepInPictureHolder(forms::Form& form, const QImage& picture) {
  forms::Control* holder = form.Find(forms::ControlKind::kPicHolder, 0);
  forms::Surface* box = holder ? holder->GetSurface() : nullptr;
  if (!box) return;
  box->resize(picture.size());
  box->SetBackground(picture);
}

void StretchBackground(F_View& view) {
  forms::Surface* window = SurfaceOf(view);
  if (!window || window->Background().isNull()) return;
  const QImage picture = window->Background();
  KeepInPictureHolder(view.Form(), picture);
  window->SetBackground(QImage());
  QImage& drawing = window->Image();
  {
    QPainter painter(&drawing);
    painter.drawImage(QRect(QPoint(0, 0), window->size()), picture);
  }
  window->SetBackground(drawing.copy(QRect(QPoint(0, 0), window->size())));
}

}  // namespace

int32_t BackColorOf(const forms::Form& form) {
  std::string colour;
  form.Get("BackColor", colour);
  return static_cast<int32_t>(StrToNumber(colour));
}

void LoadBackgroundPicture(F_View& view, const HeldRect& held, const std::string& name) {
  forms::Form& form = view.Form();
  ApplyHeldRect(form, held, false);
  ScratchBox& box = ServiceWindow().TempPic;
  box.picture = Picture();
  box.size = QSize(forms::MmToPxX(form.ScaleWidth()), forms::MmToPxY(form.ScaleHeight()));
  LoadPictureByName(name, BackColorOf(form), false);
  // A failed load may have run the script's error label, which can close the
  // window.
  if (forms::Surface* window = SurfaceOf(view)) window->SetBackground(box.picture.Shown());
}

void ShapeWindow(F_View& view, int32_t number, int32_t& shapeColor) {
  forms::Form& form = view.Form();
  if (number == kRemoveShape) {
    view.SetShapeRegion(QRegion());
    return;
  }
  if (number == kSeeThroughBackColor) {
    forms::SetWindowTransparency(form, 0, BackColorOf(form));
    return;
  }
  forms::Surface* window = SurfaceOf(view);
  if (!window || window->Background().isNull()) return;
  window->SetBackground(QImage());
  int16_t invert = number != 0 ? -1 : 0;
  SetWindowShape(view, ServiceWindow().TempPic, shapeColor, invert);
}

void DrawBackground(F_View& view, BackgroundMode mode) {
  forms::Form& form = view.Form();
  switch (mode) {
    case BackgroundMode::kGradient:
      GradientBackground(form, 0);
      return;
    case BackgroundMode::kGradientOther:
      GradientBackground(form, 1);
      return;
    case BackgroundMode::kTiled:
      if (forms::Surface* window = SurfaceOf(view)) {
        TileBackground(form, Picture::Bitmap(window->Background()));
      }
      return;
    case BackgroundMode::kStretched:
      StretchBackground(view);
      return;
    case BackgroundMode::kNone:
      return;
  }
}

}  // namespace qz
