#pragma once
// The balloon tip of a text field (the element property BALLOON): one at a
// time, pointing at the field from below; it goes when the user types, clicks,
// leaves the field, after its visible time, or with the field.
#include <cstdint>
#include <string>

namespace qz {

namespace forms {
class Control;
}

class BalloonTip;

void ShowEditBalloon(forms::Control& element, const std::string& title, const std::string& text,
                     int32_t icon);
void HideEditBalloon();
// The tip shown now; nullptr when none.
BalloonTip* ShownEditBalloon();

}  // namespace qz
