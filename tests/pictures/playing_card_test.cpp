// Playing cards: the script's card numbers against the renderer's index and
// mode, the numbers that name no card, the card left in TempPic, what each mode
// draws, and a sheet of every face and back in all modes saved for a look.
#include "pictures/cards/playing_card.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <optional>
#include <set>
#include <string>

#include "pictures/cards/card_library.h"
#include "pictures/cards/card_renderer.h"
#include "services/system_service.h"
#include "platform/runtime.h"
#include "windows/service/service_window.h"

namespace qz::test {
namespace {

TEST(PlayingCard, ScriptNumbersNameTheRenderersCards) {
  struct Case {
    double number;
    std::optional<CardChoice> want;
  };
  using M = CardMode;
  const Case cases[] = {
      {0, CardChoice{0, M::kFaceUp}},        // ace of clubs
      {1, CardChoice{1, M::kFaceUp}},        // ace of diamonds
      {13, CardChoice{49, M::kFaceUp}},      // king of diamonds
      {14, CardChoice{2, M::kFaceUp}},       // ace of hearts
      {26, CardChoice{50, M::kFaceUp}},      // king of hearts
      {27, CardChoice{3, M::kFaceUp}},       // ace of spades
      {39, CardChoice{51, M::kFaceUp}},      // king of spades
      {40, CardChoice{0, M::kFaceUp}},       // ace of clubs
      {52, CardChoice{48, M::kFaceUp}},      // king of clubs
      {53, CardChoice{53, M::kBack}},
      {68, CardChoice{68, M::kBack}},
      {-1, CardChoice{1, M::kHighlighted}},
      {-52, CardChoice{48, M::kHighlighted}},
      {-53, CardChoice{53, M::kGhost}},
      {-68, CardChoice{68, M::kGhost}},
      {2.5, CardChoice{5, M::kFaceUp}},      // rounds to 2, halves to even
      {3.5, CardChoice{13, M::kFaceUp}},     // rounds to 4
      {69, std::nullopt},
      {-69, std::nullopt},
      {-70, std::nullopt},
      {32767, std::nullopt},
      {-32768, std::nullopt},
      {40000, std::nullopt},                 // beyond a 16-bit integer
  };
  for (const Case& c : cases) {
    const std::optional<CardChoice> got = ChooseCard(c.number);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.number;
    if (!got) continue;
    EXPECT_EQ(got->index, c.want->index) << c.number;
    EXPECT_EQ(got->mode, c.want->mode) << c.number;
  }
}

TEST(PlayingCard, TheFiftyTwoNumbersNameEveryFaceOnce) {
  std::set<int> faces;
  for (int n = 1; n <= 52; ++n) faces.insert(ChooseCard(n)->index);
  EXPECT_EQ(faces.size(), 52u);
  EXPECT_EQ(*faces.begin(), 0);
  EXPECT_EQ(*faces.rbegin(), 51);
}

class CardPicture : public ::testing::Test {
 protected:
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(CardPicture, ACardFillsTempPicAndANumberWithoutCardLeavesIt) {
  ASSERT_TRUE(LoadCardPicture("2*6"));
  const Picture card = ServiceWindow().TempPic.picture;
  EXPECT_EQ(card.Kind(), PictureKind::kBitmap);
  EXPECT_EQ(card.Size(), QSize(kCardWidth, kCardHeight));
  EXPECT_EQ(card.Shown(), DrawCard(45, CardMode::kFaceUp, 0xFFFFFF));  // queen of diamonds
  for (const char* none : {"69", "-70", "1E9"}) {
    EXPECT_FALSE(LoadCardPicture(none)) << none;
    EXPECT_EQ(ServiceWindow().TempPic.picture.Shown(), card.Shown()) << none;
  }
  ASSERT_TRUE(LoadCardPicture(""));
  EXPECT_EQ(ServiceWindow().TempPic.picture.Shown(), DrawCard(0, CardMode::kFaceUp, 0xFFFFFF));
}

// The cards start with the first card drawn, not with a number that names no
// card; the program end's step ends them, and ending twice or before any start
// changes nothing.
TEST_F(CardPicture, TheFirstCardStartsTheCardsAndTheProgramEndEndsThem) {
  RegisterCardLibrary();
  TermCardsDll();
  TermCardsDll();
  EXPECT_FALSE(CardsReady());
  EXPECT_FALSE(LoadCardPicture("69"));
  EXPECT_FALSE(CardsReady());
  ASSERT_TRUE(LoadCardPicture("7"));
  EXPECT_TRUE(CardsReady());
  int32_t width = 0;
  int32_t height = 0;
  EXPECT_TRUE(InitCardsDll(width, height));
  EXPECT_EQ(QSize(width, height), QSize(kCardWidth, kCardHeight));
  EXPECT_EQ(QSize(width, height), QSize(71, 96));
  System().TermCardsDll();
  EXPECT_FALSE(CardsReady());
  ASSERT_TRUE(LoadCardPicture("53"));  // a back starts them again
  EXPECT_TRUE(CardsReady());
  TermCardsDll();
}

TEST(CardRenderer, ModesDrawFaceInvertedFaceBackAndOutline) {
  const QImage face = DrawCard(0, CardMode::kFaceUp, 0x00FF00);
  const QImage lit = DrawCard(0, CardMode::kHighlighted, 0x00FF00);
  const QImage back = DrawCard(60, CardMode::kBack, 0x00FF00);
  const QImage ghost = DrawCard(60, CardMode::kGhost, 0x00FF00);
  for (const QImage& card : {face, lit, back, ghost}) {
    ASSERT_EQ(card.size(), QSize(kCardWidth, kCardHeight));
    EXPECT_EQ(card.pixel(0, 0), qRgb(0, 255, 0));  // the background at the corner
  }
  const QPoint inside(10, 50);
  EXPECT_EQ(face.pixel(inside), qRgb(255, 255, 255));
  EXPECT_EQ(lit.pixel(inside), qRgb(0, 0, 0));
  EXPECT_EQ(ghost.pixel(inside), qRgb(0, 255, 0));
  EXPECT_NE(back.pixel(inside), qRgb(255, 255, 255));
  EXPECT_NE(DrawCard(53, CardMode::kBack, 0), DrawCard(54, CardMode::kBack, 0));
  EXPECT_NE(DrawCard(1, CardMode::kFaceUp, 0), DrawCard(2, CardMode::kFaceUp, 0));
}

// Every script number from 1 to 68 in a row of 13, then the same numbers negated.
TEST_F(CardPicture, SheetOfAllCards) {
  constexpr int kColumns = 13;
  constexpr int kGap = 4;
  const int rows = 2 * ((68 + kColumns - 1) / kColumns);
  QImage sheet(kColumns * (kCardWidth + kGap) + kGap, rows * (kCardHeight + kGap) + kGap,
               QImage::Format_RGB32);
  sheet.fill(QColor(0, 110, 50));
  QPainter painter(&sheet);
  int slot = 0;
  for (const int sign : {1, -1}) {
    for (int n = 1; n <= 68; ++n, ++slot) {
      ASSERT_TRUE(LoadCardPicture(std::to_string(sign * n)));
      painter.drawImage(kGap + (slot % kColumns) * (kCardWidth + kGap),
                        kGap + (slot / kColumns) * (kCardHeight + kGap),
                        ServiceWindow().TempPic.picture.Shown());
    }
    slot = (slot + kColumns - 1) / kColumns * kColumns;
  }
  painter.end();
  const QString folder =
      QFileInfo(QStringLiteral(QUAZOR_BINARY)).absolutePath() + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  EXPECT_TRUE(sheet.save(folder + QStringLiteral("/playing_cards.png")));
}

}  // namespace
}  // namespace qz::test
