#pragma once
// Shaped windows: a script window cut to the shape of a picture. The window's
// client area takes the picture's size, and only the picture's kept pixels stay
// part of the window: a pixel is cut away when it has the shape colour (with
// invert, when it has any other colour). The region is made of one rectangle per
// run of kept pixels in a row, in client coordinates, and stays with the window
// until another region replaces it.
//
// A picture that keeps no pixel at all would leave a window nobody can see or
// reach: the window then keeps its whole area.
#include <QImage>
#include <QRegion>
#include <cstdint>

#include "pictures/scratch_box.h"
#include "windows/view/f_view.h"

namespace qz {

// The region of the kept pixels of an image (what a picture box shows).
QRegion KeptPixelsRegion(const QImage& drawing, int32_t shapeColor, bool invert);

// A negative colour becomes the colour of the picture's top-left pixel, and the
// caller's variable gets it. The box's picture is taken as the box shows it, on
// its back colour. An empty picture changes nothing.
void SetWindowShape(F_View& view, const ScratchBox& box, int32_t& color, int16_t& invert);

}  // namespace qz
