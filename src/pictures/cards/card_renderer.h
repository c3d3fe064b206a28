#pragma once
// The playing cards, drawn by the run time itself at the classic card size:
// the 52 faces (index = value x 4 + suit; suits clubs, diamonds, hearts, spades;
// values ace to king) and 16 card backs (indexes 53 to 68), in four modes.
#include <QImage>
#include <cstdint>

namespace qz {

inline constexpr int kCardWidth = 71;
inline constexpr int kCardHeight = 96;
inline constexpr int kCardFaces = 52;
inline constexpr int kFirstCardBack = 53;
inline constexpr int kLastCardBack = 68;

enum class CardMode : int {
  kFaceUp = 0,
  kBack = 1,
  kHighlighted = 2,  // the face with its colours inverted
  kGhost = 3,        // only the outline of a card, the place where one goes
};

// The card on the background colour (red + 256 * green + 65536 * blue), which
// shows at the rounded corners. A face index with the back mode, or a back index
// with a face mode, draws what the index names; an index outside 0 to 68 draws
// the first back.
QImage DrawCard(int index, CardMode mode, int32_t backgroundColor);

}  // namespace qz
