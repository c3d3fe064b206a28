#pragma once
// The text option O and the picture of the drawing command: a text written at
// once in an opaque cell, the opacity that option 9 asks for, and the picture
// step after the walk (loaded by name into TempPic, cut, flipped in place,
// fitted, tiled, rotated, keyed or blended).
#include <cstdint>
#include <string>

#include "media/drawing_cmd/draw_state.h"

namespace qz {

void WriteText(DrawState& state, const std::string& text);

// Option 9: 0 (opaque, 255) to 100 (nearly invisible, 1), held to that range.
// Raises the overflow fault for a number beyond 16 bits.
int16_t OpacityOf(double percent);

// Runs when the line named a picture (I) and holds B.
void DrawPictureStep(DrawState& state);

}  // namespace qz
