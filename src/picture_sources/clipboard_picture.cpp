#include "picture_sources/clipboard_picture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "pictures/picture.h"

namespace qz {

RowOutcome LoadClipboardPicture(const PictureRequest& request) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return RowOutcome::kGoOn;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasImage()) return RowOutcome::kGoOn;
  const QImage image = qvariant_cast<QImage>(data->imageData());
  if (!image.isNull() && PictureSizeAllowed(image.width(), image.height())) {
    request.box.picture = Picture::Bitmap(image);
  }
  return RowOutcome::kGoOn;
}

}  // namespace qz
