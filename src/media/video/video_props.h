#pragma once
// The video items of the SOUND and VIDEO system variables: BREITE and HÖHE (the
// natural size of the last video, from Video.Breite and Video.Höhe) and the
// ANIMATION.X, .Y, .BREITE, .HÖHE, .TRANSPARENT readers of the animation with
// the argument as key (millimetres, two decimals; empty for an unknown key), and
// the ANIMATION.PAUSE, .STOP, .X, .Y, .TRANSPARENT writers.
#include <optional>
#include <string>

namespace qz {

// name: the upper-cased item without its argument. Nothing when it is no video item.
std::optional<std::string> ReadVideoItem(const std::string& name, const std::string& argument);
// True when the item was a video item (done or, for an unknown key, ignored).
bool WriteVideoItem(const std::string& name, const std::string& argument, const std::string& value);

}  // namespace qz
