// The keys of a script window. The window previews every key before the element
// with the focus, so these events happen also while an element has it: key down
// runs "Taste_Unten_<code>" or else "Taste_Unten"; key up "Taste_Oben_<code>" or
// else "Taste_Oben", then, after a key went down or was typed, "Taste_<code of
// the last key down>" or else "Taste". F1 goes no further when its own label ran.
#include <string>

#include "windows/events/event_dispatch.h"
#include "windows/events/key_codes.h"
#include "windows/view/f_view.h"

namespace qz {

void F_View::OnKeyDown(int& keyCode, int shift) {
  if (IsClosing) return;
  const std::shared_ptr<F_View> keep = shared_from_this();
  AnzeigeKeyCode = static_cast<int16_t>(keyCode);
  AnzeigeShift = static_cast<int16_t>(shift);
  AnzeigeKey = std::string(1, static_cast<char>(keyCode));
  keyPressed_ = true;
  if (FireViewEvent(*this, "Taste_Unten_" + std::to_string(keyCode), 1)) {
    if (keyCode == vk::kF1) keyCode = 0;
  } else {
    FireViewEvent(*this, "Taste_Unten", 1);
  }
}

void F_View::OnPreviewKeyPress(int key) {
  AnzeigeKey = std::string(1, static_cast<char>(key));
  keyPressed_ = true;
}

void F_View::OnKeyUp(int& keyCode, int) {
  if (IsClosing) return;
  const std::shared_ptr<F_View> keep = shared_from_this();
  if (!FireViewEvent(*this, "Taste_Oben_" + std::to_string(keyCode), 1)) {
    FireViewEvent(*this, "Taste_Oben", 1);
  }
  if (keyPressed_) {
    if (FireViewEvent(*this, "Taste_" + std::to_string(AnzeigeKeyCode), 1)) {
      if (keyCode == vk::kF1) keyCode = 0;
    } else {
      FireViewEvent(*this, "Taste", 1);
    }
  }
  keyPressed_ = false;
}

}  // namespace qz
