#include "pictures/cards/playing_card.h"

#include <cstdlib>

#include "core/expressions/expression.h"
#include "pictures/cards/card_library.h"
#include "pictures/picture.h"
#include "pictures/scratch_box.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int kBackgroundWhite = 0xFFFFFF;

// The script's face numbers, suit by suit, in the renderer's numbering
// (value x 4 + suit, suits clubs, diamonds, hearts, spades).
int RendererIndex(int n) {
  if (n >= 1 && n <= 13) return 4 * n - 3;
  if (n >= 14 && n <= 26) return 4 * n - 54;
  if (n >= 27 && n <= 39) return 4 * n - 105;
  if (n >= 40 && n <= 52) return 4 * n - 160;
  return n;
}

}  // namespace

std::optional<CardChoice> ChooseCard(double number) {
  const std::optional<int16_t> rounded = RoundToInt16(number);
  if (!rounded) return std::nullopt;
  int n = *rounded;
  int mode = std::abs(n) < kFirstCardBack ? 0 : 1;
  if (n < 0) {
    n = -n;
    mode |= 2;
  }
  const int index = RendererIndex(n);
  if (index < 0 || index > kLastCardBack) return std::nullopt;
  return CardChoice{index, static_cast<CardMode>(mode)};
}

bool LoadCardPicture(std::string_view argument) {
  const std::string_view text = TrimBlanks(argument);
  const std::optional<CardChoice> card = ChooseCard(text.empty() ? 0 : CalcExpr(text));
  if (!card) return false;
  int32_t width = 0;
  int32_t height = 0;
  if (!CardsReady() && !InitCardsDll(width, height)) return false;
  const QImage image = DrawCard(card->index, card->mode, kBackgroundWhite);
  if (image.isNull()) {
    ReportCardFailure();
    return false;
  }
  Scratch().TempPic.picture = Picture::Bitmap(image);
  return true;
}

}  // namespace qz
