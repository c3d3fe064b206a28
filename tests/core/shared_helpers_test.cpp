#include "core/support/shared_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <set>

#include "model/script/script_line.h"
#include "platform/fault.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"

namespace qz {
namespace {

constexpr int32_t Rgb(int32_t red, int32_t green, int32_t blue) {
  return red + 256 * green + 65536 * blue;
}

class ParseColorTest : public ::testing::Test {
 protected:
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(ParseColorTest, ReadsPaletteNumbersExpressionsAndNoColour) {
  struct Case {
    const char* colourText;
    bool allowNone;
    int32_t want;
  };
  const std::vector<Case> cases = {
      {"12", false, Rgb(255, 0, 0)},
      {"7", false, Rgb(192, 192, 192)},
      {"1", false, Rgb(0, 0, 128)},
      {"15", false, Rgb(255, 255, 255)},
      {"2.6", false, Rgb(0, 128, 128)},
      {"16", false, 0},
      {"-1", true, -1},
      {"-1", false, 0},
      {" -1", true, 0},
      {"", false, 0},
      {"$255", false, 255},
      {"$&HFF0000", false, Rgb(0, 0, 255)},
      {"$&HFFFFFF", false, 0xFFFFFF},
      {"$&H1000000", false, 0},
      {"$-5", false, 0},
      {"$", true, 0},
      {"$1E300", false, 0},
      {"W2", false, Rgb(0, 0, 128)},
      {"W99", false, 0},
      {"w-1", false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseColor(c.colourText, c.allowNone), c.want) << c.colourText;
}

TEST_F(ParseColorTest, DisplayElementsFollowTheApplicationPalette) {
  const QPalette saved = QApplication::palette();
  QPalette palette = saved;
  palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
  palette.setColor(QPalette::Active, QPalette::Text, QColor(4, 5, 6));
  palette.setColor(QPalette::Active, QPalette::Highlight, QColor(7, 8, 9));
  QApplication::setPalette(palette);
  EXPECT_EQ(ParseColor("W5"), Rgb(1, 2, 3));
  EXPECT_EQ(ParseColor("w8"), Rgb(4, 5, 6));
  EXPECT_EQ(ParseColor("W6+7"), Rgb(7, 8, 9));
  QApplication::setPalette(saved);
}

TEST(FormatText, FillsPlaceholdersOnce) {
  struct Case {
    std::string templateText;
    std::vector<std::string> values;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"%1% von %2%", {"3", "10"}, "3 von 10"},
      {"50% mehr %1%", {"x"}, "50% mehr %1%"},
      // "% %" is a placeholder the templates do not use: it repeats the last insertion.
      {"%1% ist 50% %2%", {"a", "b"}, "a ist 50a2%"},
      {"%%1%", {"x"}, "%1%"},
      {"100%%", {}, "100%"},
      {"a%C%b%c%", {}, "a\r\nb\r\n"},
      {"%1%%2%", {"%2%", "y"}, "%2%y"},
      {"%1%-%x%", {"A"}, "A-A"},
      {"%x%-%1%", {"A"}, "-A"},
      {"ende%", {}, "ende%"},
      {"", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTextValues(c.templateText, c.values), c.want);
  EXPECT_EQ(FormatText("%1% und %2%", "Text", 42), "Text und 42");
}

TEST(FormatText, PlaceholderBeyondTheValuesIsOutOfRange) {
  try {
    FormatText("%1% %2%", "nur einer");
    FAIL() << "no fault raised";
  } catch (const ScriptFault& fault) {
    EXPECT_EQ(fault.Number(), err::kSubscript);
  }
}

TEST(VersionToText, WritesDottedParts) {
  EXPECT_EQ(VersionToText(0), "-");
  EXPECT_EQ(VersionToText(1000000), "1.0.0");
  EXPECT_EQ(VersionToText(4010203), "4.1.2.3");
  EXPECT_EQ(VersionToText(4010200), "4.1.2");
  EXPECT_EQ(VersionToText(99), "0.0.0.99");
  EXPECT_EQ(VersionToText(123456789), "123.45.67.89");
}

TEST(GetRegRoot, TakesThePrefixOrTheLetter) {
  struct Case {
    std::string letter, key;
    int32_t want;
    std::string wantLetter, wantKey;
  };
  const std::vector<Case> cases = {
      {"", "hlm/Software/x", regroot::kLocalMachine, "M", "Software\\x"},
      {"R", "HCU\\a", regroot::kCurrentUser, "U", "a"},
      {"", "hku\\.DEFAULT", regroot::kUsers, "S", ".DEFAULT"},
      {"", "HCC\\", regroot::kCurrentConfig, "C", ""},
      {"", "Hdd\\x", regroot::kDynData, "D", "x"},
      {"M", "hcr\\.txt", regroot::kClassesRoot, "R", ".txt"},
      {"u", "Software", regroot::kCurrentUser, "u", "Software"},
      {"s", "HLMX", regroot::kUsers, "s", "HLMX"},
      {"X", "a", regroot::kClassesRoot, "X", "a"},
      {"", "", regroot::kClassesRoot, "", ""},
  };
  for (const Case& c : cases) {
    std::string letter = c.letter, key = c.key;
    EXPECT_EQ(GetRegRoot(letter, key), c.want) << c.key;
    EXPECT_EQ(letter, c.wantLetter) << c.key;
    EXPECT_EQ(key, c.wantKey) << c.key;
  }
  EXPECT_EQ(regroot::kClassesRoot, static_cast<int32_t>(0x80000000u));
  EXPECT_EQ(regroot::kDynData, static_cast<int32_t>(0x80000006u));
}

// Presses a set of keys for the test's lifetime.
class KeyboardTest : public ::testing::Test {
 protected:
  void Press(std::set<int> keys) {
    SetKeyStateProvider([keys](int key) { return keys.count(key) > 0; });
  }
  void TearDown() override { SetKeyStateProvider(std::move(saved_)); }

  KeyStateProvider saved_ = SetKeyStateProvider({});
};

TEST_F(KeyboardTest, ScanKeysRecordsModifiersBelowTheFirstOtherKey) {
  struct Case {
    std::set<int> keys;
    int16_t presetModifiers;
    int16_t want;
    int16_t wantModifiers;
  };
  const std::vector<Case> cases = {
      {{}, 0, 0, 0},        {{16, 65}, 0, 65, 16}, {{17, 18, 65}, 0, 65, 19}, {{16, 17}, 0, 0, 17},
      {{13, 16}, 0, 13, 0}, {{8}, 0, 8, 0},        {{7, 255}, 0, 0, 0},       {{18}, 1, 0, 19},
  };
  for (const Case& c : cases) {
    Press(c.keys);
    int16_t modifiers = c.presetModifiers;
    EXPECT_EQ(ScanKeys(modifiers), c.want);
    EXPECT_EQ(modifiers, c.wantModifiers);
  }
}

TEST_F(KeyboardTest, ModifierKeysAddUp) {
  EXPECT_EQ(GetModifierKeys(), 0);
  Press({16, 18, 65});
  EXPECT_EQ(GetModifierKeys(), 5);
  Press({17});
  EXPECT_EQ(GetModifierKeys(), 2);
}

TEST(CloneScriptLine, CopiesTheStoredFormIntoANewOrTheGivenLine) {
  clScriptLine source;
  source.Command = 22;
  source.Flags = 8;
  source.Para = "frei";
  source.SetOption(" ", "Haupt");
  source.SetOption("X", "1");

  std::unique_ptr<clScriptLine> target;
  CloneScriptLine(source, target, false);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->Serialized(), source.Serialized());

  clScriptLine* const existing = target.get();
  existing->Indent = 3;
  existing->SetOption("Y", "alt");
  CloneScriptLine(source, target, false);
  EXPECT_EQ(target.get(), existing);
  EXPECT_EQ(target->Serialized(), source.Serialized());
  EXPECT_EQ(target->Indent, 3);

  CloneScriptLine(source, target, true);
  EXPECT_EQ(target->Serialized(), source.Serialized());
  EXPECT_EQ(target->Indent, 0);
}

TEST(ClientRectInWindow, SplitsTheFrameEvenly) {
  struct Case {
    WindowGeometry geometry;
    WindowRect want;
  };
  const std::vector<Case> cases = {
      {{{100, 50, 420, 300}, 312, 223}, {4, 23, 316, 246}},
      {{{0, 0, 321, 200}, 312, 180}, {4, 16, 316, 196}},
      {{{0, 0, 323, 200}, 312, 180}, {6, 14, 318, 194}},
      {{{-10, -10, 90, 90}, 100, 100}, {0, 0, 100, 100}},
      {{{0, 0, 0, 0}, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClientRectInWindow(c.geometry), c.want);
}

TEST(ClientRectInWindow, AsksTheWindowLayerForTheGeometry) {
  Runtime runtime;
  ScopedRuntime use(runtime);
  EXPECT_EQ(GetClientRectInWindow(7), WindowRect{});
  Windows().GetWindowGeometry = [](int64_t window) -> std::optional<WindowGeometry> {
    if (window != 7) return std::nullopt;
    return WindowGeometry{{100, 50, 420, 300}, 312, 223};
  };
  EXPECT_EQ(GetClientRectInWindow(7), (WindowRect{4, 23, 316, 246}));
  EXPECT_EQ(GetClientRectInWindow(8), WindowRect{});
}

TEST(FindNameValue, WalksMatchingLinesOneAfterAnother) {
  const std::string list = "\r\n*_Klick=A\r\nkein\r\nOK_*=B=2\r\nAnderes=C\r\nZeile#=D";
  struct Case {
    std::string text;
    int32_t start;
    int32_t want;
    std::string wantValue;
  };
  const std::vector<Case> cases = {
      {"ok_klick", 0, 1, "A"},    {"ok_klick", 1, 3, "B=2"}, {"ok_klick", 3, 0, "stale"},
      {"*", 0, 1, "A"},           {"*", 1, 3, "B=2"},        {"*", 4, 5, "D"},
      {"zeile7", 0, 5, "D"},      {"zeileX", 0, 0, "stale"}, {"anderes", -5, 4, "C"},
      {"Anderes", 4, 0, "stale"},
  };
  for (const Case& c : cases) {
    std::string value = "stale";
    EXPECT_EQ(FindNameValue(list, c.start, c.text, value), c.want) << c.text << " " << c.start;
    EXPECT_EQ(value, c.wantValue) << c.text << " " << c.start;
  }
  std::string value = "stale";
  EXPECT_EQ(FindNameValue("", 0, "*", value), 0);
  EXPECT_EQ(value, "stale");
}

// The event filter's list: an entry is added once whatever the case, an entry
// whose value is disabled stays and a fresh one can be added beside it.
TEST(NameValueList, AddsEachEntryOnceAndDisablesByValue) {
  std::string list;
  EXPECT_FALSE(AddNameValue(list, "", "Sperre"));
  EXPECT_FALSE(AddNameValue(list, "OK_*", ""));
  EXPECT_EQ(list, "");
  EXPECT_TRUE(AddNameValue(list, "OK_*", "Sperre"));
  EXPECT_FALSE(AddNameValue(list, "ok_*", "SPERRE"));
  EXPECT_TRUE(AddNameValue(list, "*_Klick", "Sperre2"));
  EXPECT_EQ(list, "\r\nOK_*=Sperre\r\n*_Klick=Sperre2\r\n");

  EXPECT_TRUE(DisableNameValue(list, "sperre"));
  EXPECT_EQ(list, "\r\nOK_*=#perre\r\n*_Klick=#perre2\r\n");
  EXPECT_FALSE(DisableNameValue(list, "Anders"));
  EXPECT_TRUE(AddNameValue(list, "OK_*", "Sperre"));
  EXPECT_EQ(list, "\r\nOK_*=#perre\r\n*_Klick=#perre2\r\nOK_*=Sperre\r\n");

  // A value that begins with "#" marks each entry once and ends.
  EXPECT_TRUE(DisableNameValue(list, "#perre"));
  EXPECT_EQ(list, "\r\nOK_*=#perre\r\n*_Klick=#perre2\r\nOK_*=Sperre\r\n");
  EXPECT_TRUE(DisableNameValue(list, "*"));
  EXPECT_EQ(list, "");
}

TEST(FindNameValue, PathModeMatchesAFolderAndWhatLiesBelowIt) {
  const std::string list = "\r\n/home/anna/Daten=L1\r\nC:\\Work\\=L2\r\n*=L3";
  struct Case {
    std::string text;
    int32_t start;
    int32_t want;
  };
  const std::vector<Case> cases = {
      {"/HOME/anna/daten/brief.txt", 0, 1},
      {"/home/anna/daten/", 0, 1},
      {"/home/anna/datenalt/x.txt", 0, 3},
      {"c:/work/a.txt", 0, 2},
      {"relativ", 0, 0},
  };
  for (const Case& c : cases) {
    std::string value;
    EXPECT_EQ(FindNameValue(list, c.start, c.text, value, true), c.want) << c.text;
  }
}

}  // namespace
}  // namespace qz
