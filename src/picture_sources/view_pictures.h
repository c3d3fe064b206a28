#pragma once
// What script windows and their image and picture-box elements show, for the
// picture names that name a window or an element.
#include <QImage>
#include <optional>
#include <string_view>

#include "windows/forms/controls/control_kind.h"

namespace qz {

class ScriptView;

// The picture of a script window as it shows (its back colour where nothing
// was drawn); nothing for none.
std::optional<QImage> ViewDrawing(const ScriptView* view);
// The first element of the kind (images or picture boxes) whose whole tag,
// upper-cased, equals the upper-cased ID: an image's own picture at the
// picture's size, what a picture box shows with its back colour; nothing when
// there is none.
std::optional<QImage> ElementDrawing(const ScriptView* view, forms::ControlKind kind,
                                     std::string_view upperId);

}  // namespace qz
