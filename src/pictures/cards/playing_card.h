#pragma once
// The picture name "%KARTE(n)%": a playing card. The script numbers the faces
// 1-13 diamonds, 14-26 hearts, 27-39 spades, 40-52 clubs (each ace to king) and
// the backs 53-68; a negative number asks for the highlighted face or, for a
// back number, the ghost outline. 0 is the ace of clubs.
#include <optional>
#include <string_view>

#include "pictures/cards/card_renderer.h"

namespace qz {

struct CardChoice {
  int index = 0;  // the renderer's index, 0 to 68
  CardMode mode = CardMode::kFaceUp;
};

// The card a script number names; nothing for a number that names none (outside
// -68 to 68, which includes every number beyond a 16-bit integer).
std::optional<CardChoice> ChooseCard(double number);

// Evaluates the argument (empty counts as 0) and puts the card into the service
// window's TempPic, sized to the card. False when the number names no card: the
// whole picture load then ends with False at once.
bool LoadCardPicture(std::string_view argument);

}  // namespace qz
