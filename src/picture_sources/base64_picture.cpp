#include "picture_sources/base64_picture.h"

#include "model/catalog/prop_bag.h"

namespace qz {

Picture PictureFromBase64(std::string_view serial) {
  return Picture::Bitmap(clPropBag().SetPictureSerial(serial));
}

}  // namespace qz
