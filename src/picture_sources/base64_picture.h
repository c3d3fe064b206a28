#pragma once
// "%AUSBASE64(...)%": a picture from its base64 serial text, the form in which
// scripts carry pictures inside texts.
#include <string_view>

#include "pictures/picture.h"

namespace qz {

// The picture of a base64 serial text (a property bag holding it under "Img");
// empty for any other text, truncated or garbled ones among them.
Picture PictureFromBase64(std::string_view serial);

}  // namespace qz
