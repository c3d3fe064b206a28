#pragma once
// Whether a window lives, and the outer rectangle (the frame the window
// manager draws included) of any window in screen pixels, and moving it: a
// window of this program through its form, any other through the window
// manager.
#include <QRect>
#include <cstdint>
#include <optional>

namespace qz {

// The handle names a living window, of this program or another.
bool WindowExists(int64_t window);

// nullopt when the handle names no window or its rectangle cannot be read.
std::optional<QRect> WindowFrame(int64_t window);
void MoveWindowFrame(int64_t window, const QRect& frame);

}  // namespace qz
