#pragma once
// The pictures that the interpreter holds as SharedPicture, as the QImage that
// the display layer and the layers above it work with.
#include <QImage>

#include "services/shared_picture.h"

namespace qz {

// A null image gives an empty value, so Empty() tells a null image.
SharedPicture FromQImage(const QImage& image);
// The image inside; a null image for an empty value.
QImage ToQImage(const SharedPicture& picture);

}  // namespace qz
