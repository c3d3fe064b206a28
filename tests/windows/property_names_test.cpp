// The German property keywords of windows and elements and what they tell the
// caller to do with the value.
#include "windows/view/property_names.h"

#include <gtest/gtest.h>

#include <string>

namespace qz {
namespace {

using forms::ControlKind;

struct NameCase {
  std::string name;
  bool isWindow;
  std::string property;
  bool numeric;
  bool length;
  bool colour;
};

TEST(MapPropName, KeywordsGiveTheirPropertyAndFlags) {
  const NameCase cases[] = {
      {"Titel", false, "Caption", false, false, false},
      {"NUMMER", true, "hWnd", true, false, false},
      {"mauszeiger", false, "MousePointer", true, false, false},
      {"Randart", true, "Borderstyle", true, false, false},
      {"Schriftart", false, "FontName", false, false, false},
      {"schriftgr\xF6\xDF"
       "e",
       false, "FontSize", true, false, false},
      {"SchriftFett", false, "FontBold", true, false, false},
      {"SCHRIFTDURCHGESTRICHEN", false, "FontStrikethru", true, false, false},
      {"Schriftfarbe", false, "ForeColor", true, false, true},
      {"Hintergrundfarbe", true, "BackColor", true, false, true},
      {"F\xFCllfarbe", false, "FillColor", true, false, true},
      {"F\xFCllstil", false, "FillStyle", true, false, false},
      {"x", true, "Left", true, true, false},
      {"Y", false, "Top", true, true, false},
      {"Breite", true, "ScaleWidth", true, false, false},
      {"Breite", false, "Width", true, false, false},
      {"H\xF6he", true, "ScaleHeight", true, false, false},
      {"H\xD6HE", false, "Height", true, false, false},
      {"Innenbreite", false, "ScaleWidth", true, false, false},
      {"Innenh\xF6he", true, "ScaleHeight", true, false, false},
      // "ß" has no upper case: both spellings are keywords of their own.
      {"Au\xDF"
       "enbreite",
       true, "Width", true, true, false},
      {"AUSSENBREITE", true, "Width", true, true, false},
      {"au\xDF"
       "enh\xF6he",
       true, "Height", true, true, false},
      {"Aussenh\xF6he", true, "Height", true, true, false},
      {"Aktiv", false, "Enabled", true, false, false},
      {"Sichtbar", false, "Visible", true, false, false},
      {"Angekreuzt", false, "Checked", true, false, false},
      {"DragDrop", false, "OLEDropMode", true, false, false},
      {"DragDropZiel", false, "OLEDropMode", true, false, false},
      {"DragDropQuelle", false, "OLEDragMode", true, false, false},
      {"AutomatischeGr\xF6\xDF"
       "e",
       false, "AutoSize", true, false, false},
      {"Ausrichtung", false, "Align", true, false, false},
      {"HilfeKontextID", false, "HelpContextID", true, false, false},
      // Other names come back as written, as texts.
      {"ToolTipText", false, "ToolTipText", false, false, false},
      {" Y", true, " Y", false, false, false},
      {"AutoResizeTyp", false, "AutoResizeTyp", false, false, false},
      {"", false, "", false, false, false},
  };
  for (const NameCase& c : cases) {
    PropNameFlags flags;
    flags.length = flags.colour = true;
    EXPECT_EQ(MapPropName(c.name, flags, c.isWindow), c.property) << c.name;
    EXPECT_EQ(flags.numeric, c.numeric) << c.name;
    EXPECT_EQ(flags.length, c.length) << c.name;
    EXPECT_EQ(flags.colour, c.colour) << c.name;
  }
}

struct ElementCase {
  ControlKind kind;
  std::string name;
  std::string property;
  bool numeric;
  bool length;
};

TEST(MapElementProp, TextKeywordsDependOnTheElementKind) {
  const ElementCase cases[] = {
      {ControlKind::kLabel, "Text", "Caption", false, false},
      {ControlKind::kButton, "TEXT", "Caption", false, false},
      {ControlKind::kText, "text", "Text", false, false},
      {ControlKind::kList, "Text", "Text", false, false},
      {ControlKind::kCombo, "Text", "Text", false, false},
      {ControlKind::kText, "MarkierungStart", "SelStart", true, false},
      {ControlKind::kLabel, "MarkierungStart", "", true, false},
      {ControlKind::kCombo, "Markierungl\xE4nge", "SelLength", true, false},
      {ControlKind::kOption, "MARKIERUNGL\xC4NGE", "", true, false},
      {ControlKind::kText, "Markierung", "SelText", false, false},
      {ControlKind::kLabel, "Markierung", "", true, false},
      {ControlKind::kHScroll, "Schrittweite", "LargeChange", true, false},
      {ControlKind::kText, "Schrittweite", "LargeChange", true, false},
      // Every other name goes on as for an element; the colour flag is dropped.
      {ControlKind::kLabel, "Breite", "Width", true, false},
      {ControlKind::kButton, "X", "Left", true, true},
      {ControlKind::kButton, "Schriftfarbe", "ForeColor", true, false},
      {ControlKind::kText, "Titel", "Caption", false, false},
      {ControlKind::kText, "Eigenes", "Eigenes", false, false},
  };
  for (const ElementCase& c : cases) {
    PropNameFlags flags;
    flags.numeric = false;
    flags.length = flags.colour = true;
    EXPECT_EQ(MapElementProp(c.kind, c.name, flags), c.property) << c.name;
    EXPECT_EQ(flags.numeric, c.numeric) << c.name;
    EXPECT_EQ(flags.length, c.length) << c.name;
    EXPECT_FALSE(flags.colour) << c.name;
  }
}

}  // namespace
}  // namespace qz
