#pragma once
// A message box's style word, decoded into the buttons it offers: what the
// automated mode answers from and what the display shows.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "platform/dialogs/dialogs.h"

namespace qz {

// Caption of each answer number (index = answer). Abort and Cancel share their
// caption; no box offers both, so a caption still names one button of a box.
inline constexpr std::array<std::string_view, 8> kAnswerCaptions = {
    "", "OK", "Abbrechen", "Abbrechen", "Wiederholen", "Ignorieren", "Ja", "Nein"};

struct BoxStyle {
  std::vector<int> buttons;  // answer numbers in the order shown
  size_t defaultIndex = 0;   // into buttons
  int icon = 0;              // one of mb::kIcon*, 0 for none
  ButtonCaptions captions;   // by answer number; "" keeps the standard caption

  std::string_view Caption(int answer) const {
    const auto index = static_cast<size_t>(answer);
    if (index >= kAnswerCaptions.size()) return {};
    return captions[index].empty() ? kAnswerCaptions[index] : std::string_view(captions[index]);
  }
  // True when the script gave this button a caption of its own.
  bool OwnCaption(int answer) const {
    const auto index = static_cast<size_t>(answer);
    return index < captions.size() && !captions[index].empty();
  }
  int DefaultAnswer() const { return buttons[defaultIndex]; }
  bool Offers(int answer) const {
    return std::find(buttons.begin(), buttons.end(), answer) != buttons.end();
  }
  // The button that Escape and closing the window choose; 0 when they do nothing.
  int EscapeAnswer() const {
    if (Offers(mb::kAnswerCancel)) return mb::kAnswerCancel;
    return buttons.size() == 1 ? buttons.front() : 0;
  }
};

}  // namespace qz
