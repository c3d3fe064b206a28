#pragma once
// Colour gradients in bands: FillGradient fills a rectangle of an image with
// bands going from colour A to colour B, for window backgrounds, the drawing
// command and the status window's percent bar.
//
// Flags: bit 0 set = bands side by side from left to right, clear = stacked from
// top to bottom; bit 1 set = mirrored (A to B in the first half, back to A in the
// second). Without bit 1 the first band already has one step of change and the
// last band is colour B; colour A itself is never drawn. Each band after the
// first starts one pixel before the end of the band before it. Equal colours
// give one band. A negative colour is the system colour numbered by its lowest
// byte. A band count of 0 raises the division-by-zero fault; a negative count
// draws nothing.
#include <QImage>
#include <cstdint>

namespace qz {

// Coordinates are pixels of the image.
void FillGradient(QImage& surface, int16_t flags, int32_t colorA, int32_t colorB, float left,
                  float top, float width, float height, int16_t count);

}  // namespace qz
