#include "picture_sources/picture_objects.h"

#include <QPainter>
#include <QPixmap>

#include "picture_sources/picture_files.h"
#include "picture_sources/picture_names.h"
#include "pictures/stock_pictures.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "windows/service/service_window.h"

namespace qz {

inline constexpr int kMenuPictureSide = 13;

Picture GetPictureObject(const std::string& name, int32_t backColor, bool keep) {
  if (!LoadPictureByName(name, backColor, keep)) return {};
  return ServiceWindow().TempPic.picture;
}

Picture MakeMenuPicture() {
  F_WSSonst& service = ServiceWindow();
  QImage drawing(kMenuPictureSide, kMenuPictureSide, QImage::Format_RGB32);
  drawing.fill(ColorToPixel(service.TempPic2.backColor));
  const QImage shown = service.TempPic.picture.OnBackColor(service.TempPic.backColor);
  if (!shown.isNull()) {
    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(drawing.rect(), shown);
  }
  service.TempPic2.picture = Picture::Bitmap(drawing);
  return service.TempPic2.picture;
}

Picture LoadMenuPicture(const std::string& name, int32_t backColor, bool keep) {
  if (!LoadPictureByName(name, backColor, keep)) return {};
  return MakeMenuPicture();
}

void LoadIconPic(const std::string& text) {
  ScratchBox& box = ServiceWindow().TempPic;
  box.picture = ProgramIcon();
  if (text.empty()) return;
  if (!EndsWithNoCase(text, ".ICO")) {
    LoadPictureByName(text, -1, false);
    return;
  }
  const std::string path = FindFilePath(text);
  if (path.empty()) return;
  const Picture icon = LoadPictureFile(path);
  box.picture = icon.Empty() ? ProgramIcon() : icon;
}

QIcon TempPicIcon() {
  QIcon icon;
  for (const QImage& frame : ServiceWindow().TempPic.picture.Frames()) {
    icon.addPixmap(QPixmap::fromImage(frame));
  }
  return icon;
}

}  // namespace qz
