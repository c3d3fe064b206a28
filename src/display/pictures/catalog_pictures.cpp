#include "display/pictures/catalog_pictures.h"

#include <QBuffer>

namespace qz {
namespace {

// A picture as PNG bytes; an empty text for a null image.
std::string PngBytes(const QImage& picture) {
  if (picture.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) return {};
  return png.toStdString();
}

// The picture of PNG bytes; a null image for no bytes or bytes of no picture.
QImage PictureOfPng(std::string_view png) {
  if (png.empty()) return {};
  return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()),
                          "PNG");
}

}  // namespace

bool AddPicture(clPropBag& catalog, const QImage& Pic, std::string_view ID) {
  if (Pic.height() == 0) return false;
  return catalog.StorePicture(PngBytes(Pic), ID);
}

bool RenamePicture(clPropBag& catalog, std::string_view OldID, std::string_view NewID) {
  QImage picture;
  if (NewID.empty() || !GetPicture(catalog, OldID, picture)) return false;
  catalog.DelPicture(OldID);
  return AddPicture(catalog, picture, NewID);
}

bool GetPicture(const clPropBag& catalog, std::string_view ID, QImage& DestPic) {
  const std::string* png = catalog.PictureBytes(ID);
  DestPic = png ? PictureOfPng(*png) : QImage();
  return !DestPic.isNull();
}

std::string GetPictureSerial(const QImage& Pic) {
  return clPropBag::SerialOfPicture(PngBytes(Pic));
}

QImage SetPictureSerial(std::string_view Content) {
  return PictureOfPng(clPropBag::PictureOfSerial(Content));
}

}  // namespace qz
