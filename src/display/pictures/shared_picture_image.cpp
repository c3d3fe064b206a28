#include "display/pictures/shared_picture_image.h"

namespace qz {

struct PictureBody {
  QImage image;
};

SharedPicture FromQImage(const QImage& image) {
  if (image.isNull()) return SharedPicture();
  return SharedPicture(std::make_shared<const PictureBody>(PictureBody{image}));
}

QImage ToQImage(const SharedPicture& picture) {
  const PictureBody* body = picture.Body();
  return body ? body->image : QImage();
}

}  // namespace qz
