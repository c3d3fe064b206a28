#pragma once
// A message box whose buttons carry the script's own captions: up to three
// captions, separated by ";" or ",", go onto the box's buttons in the order
// the box shows them (a caption left empty keeps the standard one).
#include <cstdint>
#include <string>

#include "platform/dialogs/dialogs.h"

namespace qz {

// The captions by answer number for a box type.
ButtonCaptions CustomButtonCaptions(int32_t type, const std::string& captions);

// Shows the box (an empty caption: the program's title) and returns the
// number of the button chosen.
int MsgBoxCustomButtons(const std::string& text, int32_t type, const std::string& caption,
                        const std::string& captions);

}  // namespace qz
