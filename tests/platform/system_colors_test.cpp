// The system colours: the classic Windows scheme where nothing else answers, a
// provider's answers where it has one, and the desktop palette as that provider.
#include "platform/system_colors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <optional>
#include <utility>
#include <vector>

#include "display/colors/desktop_colors.h"

namespace qz::test {
namespace {

int32_t Rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// The provider replaced for one test; the process's own comes back after.
class ReplacedColorProvider {
 public:
  explicit ReplacedColorProvider(DesktopColorProvider provider)
      : saved_(SetDesktopColorProvider(std::move(provider))) {}
  ~ReplacedColorProvider() { SetDesktopColorProvider(std::move(saved_)); }
  ReplacedColorProvider(const ReplacedColorProvider&) = delete;
  ReplacedColorProvider& operator=(const ReplacedColorProvider&) = delete;

 private:
  DesktopColorProvider saved_;
};

struct Case {
  int index;
  int32_t colour;
};

TEST(SystemColors, WithoutAProviderTheClassicSchemeAnswers) {
  const ReplacedColorProvider none{DesktopColorProvider()};
  const std::vector<Case> cases = {
      {0, Rgb(192, 192, 192)},  {1, Rgb(0, 128, 128)},
      {5, Rgb(255, 255, 255)},  {8, Rgb(0, 0, 0)},
      {13, Rgb(0, 0, 128)},     {17, Rgb(128, 128, 128)},
      {24, Rgb(255, 255, 225)}, {27, Rgb(166, 202, 240)},
      {30, Rgb(192, 192, 192)}, {-1, 0},
      {kSystemColorCount, 0},   {1 << 30, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetSysColor(c.index), c.colour) << c.index;
}

TEST(SystemColors, AProvidersAnswerWinsAndItsSilenceLeavesTheClassicColour) {
  std::vector<int> asked;
  const ReplacedColorProvider provider([&asked](int index) -> std::optional<int32_t> {
    asked.push_back(index);
    if (index == 5) return Rgb(1, 2, 3);
    return std::nullopt;
  });
  EXPECT_EQ(GetSysColor(5), Rgb(1, 2, 3));
  EXPECT_EQ(GetSysColor(13), Rgb(0, 0, 128));
  EXPECT_EQ(GetSysColor(kSystemColorCount), 0);
  EXPECT_EQ(GetSysColor(-1), 0);
  // Indices that name no element never reach the provider.
  EXPECT_EQ(asked, (std::vector<int>{5, 13}));
}

TEST(SystemColors, ThePaletteAnswersForTheElementsWithARole) {
  const QPalette saved = QApplication::palette();
  QPalette palette = saved;
  palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
  palette.setColor(QPalette::Active, QPalette::Highlight, QColor(7, 8, 9));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(10, 11, 12));
  QApplication::setPalette(palette);
  const struct {
    int index;
    std::optional<int32_t> colour;
  } cases[] = {
      {5, Rgb(1, 2, 3)}, {13, Rgb(7, 8, 9)}, {29, Rgb(7, 8, 9)}, {17, Rgb(10, 11, 12)},
      {0, std::nullopt}, {27, std::nullopt}, {-1, std::nullopt}, {kSystemColorCount, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopPaletteColor(c.index), c.colour) << c.index;
  const ReplacedColorProvider palettes(DesktopPaletteColor);
  EXPECT_EQ(GetSysColor(5), Rgb(1, 2, 3));
  EXPECT_EQ(GetSysColor(1), Rgb(0, 128, 128));
  QApplication::setPalette(saved);
}

}  // namespace
}  // namespace qz::test
