// The FARBE category through the substitution: the parts of a colour, the grey,
// CMYK in single precision with black's missing chromatic parts, and the HTML
// forms both ways.
#include "sysvars/dates_numbers/color_category.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <string>

#include "core/substitution/substitution.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "support/category_fixture.h"
#include "sysvars/register_sysvars.h"

namespace qz {
namespace {

class ColorCategory : public test::CategoryTest {
 protected:
  ColorCategory() : CategoryTest(QLocale(QLocale::German, QLocale::Germany)) {}
};

struct Case {
  const char* reference;
  const char* value;
};

TEST_F(ColorCategory, TakesAColourApart) {
  const Case cases[] = {
      {"[Qz.FARBE.WERT $255]", "255"},
      {"[Qz.FARBE.WERT $&HFFFFFF]", "16777215"},
      {"[Qz.FARBE.WERT $16777216]", "0"},  // beyond 24 bits: black
      {"[Qz.FARBE.WERT $-1]", "0"},
      {"[Qz.FARBE.WERT 12]", "255"},  // the palette's light red
      {"[Qz.FARBE.WERT 16]", "0"},
      {"[Qz.FARBE.ROT $255]", "255"},
      {"[Qz.FARBE.BLAU $255]", "0"},
      {"[Qz.FARBE.ROT $&H123456]", "86"},
      {"[Qz.FARBE.GR\xDCN $&H123456]", "52"},
      {"[Qz.FARBE.BLAU $&H123456]", "18"},
      {"[Qz.FARBE.GRAU $65535]", "11184810"},  // 170, 170, 170
      {"[Qz.FARBE.GRAU $1]", "0"},
      {"[Qz.FARBE.XYZ $5]", "5"},
      {"[Qz.FARBE.HTML $255]", "#FF0000"},
      {"[Qz.FARBE.HTML $&H123456]", "#563412"},
      {"[Qz.FARBE.HTML $0]", "#000000"},
      {"[Qz.FARBE.VONHTML #0000FF]", "&HFF0000"},
      {"[Qz.FARBE.VONHTML #563412]", "&H123456"},
      {"[Qz.FARBE.VONHTML #000000]", "&H0"},
      {"[Qz.FARBE.VONHTML #00000F]", "&HF0000"},
      {"[Qz.FARBE.VONHTML #FF]", "&HFF"},
      {"[Qz.FARBE.VONHTML #]", "&H0"},
      {"[Qz.FARBE.VONHTML #GGHHII]", "&HIIHHGG"},
      {"[Qz.FARBE.VONHTML 0000FF]", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstVars(c.reference), c.value) << c.reference;
}

TEST_F(ColorCategory, CmykInSinglePrecision) {
  const Case cases[] = {
      {"[Qz.FARBE.K 0]", "100"},  // black
      {"[Qz.FARBE.C 0]", ""},
      {"[Qz.FARBE.M 0]", ""},
      {"[Qz.FARBE.Y 0]", ""},
      {"[Qz.FARBE.K $&HFFFFFF]", "0"},
      {"[Qz.FARBE.C $&HFFFFFF]", "0"},
      {"[Qz.FARBE.C $255]", "0"},  // red
      {"[Qz.FARBE.M $255]", "100"},
      {"[Qz.FARBE.Y $255]", "100"},
      {"[Qz.FARBE.K $255]", "0"},
      {"[Qz.FARBE.K $&H808080]", "49"},  // 128 of 255: 49.8 rounded down
      {"[Qz.FARBE.C $&H808080]", "0"},
      {"[Qz.FARBE.C $&H336699]", "0"},  // R 153, G 102, B 51
      {"[Qz.FARBE.M $&H336699]", "33"},
      {"[Qz.FARBE.Y $&H336699]", "67"},
      {"[Qz.FARBE.K $&H336699]", "40"},
      {"[Qz.FARBE.C $&H010101]", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstVars(c.reference), c.value) << c.reference;
}

}  // namespace
}  // namespace qz
