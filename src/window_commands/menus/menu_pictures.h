#pragma once
// Menu pictures of a script window by name, through the window's picture cache:
// loaded once per window, at menu size.
#include <QImage>
#include <string>

namespace qz {

class F_View;

// A null image when the name gives no picture.
QImage MenuPicture(F_View& view, const std::string& name);

}  // namespace qz
