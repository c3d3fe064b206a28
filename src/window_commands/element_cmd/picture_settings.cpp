// Images and picture boxes: their pictures come by name through the service
// window's scratch box, as every picture a script names.
#include <QImage>

#include "model/script/run_state.h"
#include "picture_sources/picture_names.h"
#include "platform/system_colors.h"
#include "platform/text/number.h"
#include "window_commands/element_cmd/element_build.h"
#include "windows/forms/form_units.h"
#include "windows/forms/surface.h"
#include "windows/service/service_window.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

// The system colour of button faces (COLOR_BTNFACE).
constexpr int kButtonFaceColorIndex = 15;

// The picture's own size in mm.
QSizeF PictureSizeMm(const QImage& picture) {
  return {forms::PxToMmX(picture.width()), forms::PxToMmY(picture.height())};
}

void SetSize(forms::Control& element, QSizeF size) {
  element.SetGeometry(QRectF(element.Geometry().topLeft(), size));
}

}  // namespace

QImage LoadElementPicture(const std::string& name, double widthMm, double heightMm,
                          int32_t backColor) {
  // An empty name would load the window's own drawing: it names no picture here.
  if (name.empty()) return {};
  ScratchBox& box = ServiceWindow().TempPic;
  if (widthMm > 0 && heightMm > 0) {
    box.picture = Picture();
    box.size = QSize(std::max(1, forms::MmToPxX(widthMm)), std::max(1, forms::MmToPxY(heightMm)));
  }
  if (!LoadPictureByName(name, backColor, false)) return {};
  return box.picture.Shown();
}

void ApplyImageSettings(const ElementRequest& request, const ElementBuild& build) {
  forms::Control& image = build.element;
  forms::Surface* surface = image.GetSurface();
  if (!surface) return;
  Guarded([&] {
    image.SetVisible(false);
    surface->SetStretch(false);
  });
  Guarded([&] { surface->SetBorderLine(request.borderLine); });
  Guarded([&] {
    const double width = request.widthGiven ? request.width : image.Geometry().width();
    const double height = request.heightGiven ? request.height : image.Geometry().height();
    const bool sized = request.widthGiven || request.heightGiven;
    const QImage picture = LoadElementPicture(request.text, sized ? width : 0, sized ? height : 0,
                                              GetSysColor(kButtonFaceColorIndex));
    if (picture.isNull()) return;
    surface->SetPicture(picture);
    // Not stretched, the image takes the picture's size.
    SetSize(image, PictureSizeMm(picture));
  });
  Guarded([&] { surface->SetStretch(true); });
  Guarded([&] {
    const QSizeF natural = image.Geometry().size();
    if (natural.width() <= 0 || natural.height() <= 0) return;
    if (request.heightGiven && !request.widthGiven) {
      SetSize(image, {natural.width() * request.height / natural.height(), natural.height()});
    } else if (request.widthGiven && !request.heightGiven) {
      SetSize(image, {natural.width(), natural.height() * request.width / natural.width()});
    }
  });
}

void ApplyPictureBoxSettings(const ElementRequest& request, const ElementBuild& build) {
  forms::Control& box = build.element;
  forms::Surface* surface = box.GetSurface();
  if (!surface) return;
  Guarded([&] { surface->SetBorderLine(request.borderLine); });
  const std::string backColor =
      request.colour != 0 ? FormatNumber(request.colour) : WindowBackColor(build.window);
  Guarded([&] { box.Set("BackColor", backColor); });
  if (request.frame || request.text.empty()) return;
  Guarded([&] {
    const QImage picture =
        LoadElementPicture(request.text, request.width, request.height, request.colour);
    if (!picture.isNull()) surface->SetBackground(picture);
  });
}

}  // namespace qz
