#pragma once
// Window backgrounds drawn into a form's persistent drawing: a gradient from the
// window's back colour to its fore colour, and the window's picture repeated
// over the whole window.
#include <cstdint>

#include "pictures/picture.h"
#include "windows/forms/form.h"

namespace qz {

// 128 bands over the whole client area; flags as for FillGradient (0 from top to
// bottom, 1 from left to right).
void GradientBackground(forms::Form& form, int16_t flags);

// Repeats the picture from the top-left corner over the whole client area; the
// form's picture holder Pic1 keeps the picture. An empty picture does nothing.
void TileBackground(forms::Form& form, const Picture& picture);

}  // namespace qz
