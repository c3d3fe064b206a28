#include "picture_sources/base64_picture.h"

#include "display/pictures/catalog_pictures.h"

namespace qz {

Picture PictureFromBase64(std::string_view serial) {
  return Picture::Bitmap(SetPictureSerial(serial));
}

}  // namespace qz
