#pragma once
// The system's looks of a disabled and of a selected picture, drawn over a
// canvas as the classic state drawing does: the picture's shape (every pixel
// that is not white once the picture lies on white) is embossed in the 3D
// highlight and shadow colours, or dithered with the selection colour. The
// pixels outside the shape keep the canvas.
#include <QImage>

#include "pictures/picture.h"

namespace qz {

// The shape in the shadow colour, and in the highlight colour one pixel to the
// right and below where the shadow does not cover it.
void DrawDisabledState(QImage& canvas, const Picture& picture);
// Every other pixel of the shape, in a checkerboard, in the selection colour.
void DrawUnionState(QImage& canvas, const Picture& picture);

}  // namespace qz
