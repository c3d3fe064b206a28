// The PUNKT and RECHTECK categories through the substitution: points in
// rectangles and on segments, overlapping and inner rectangles with negative
// sizes, centres in single precision, and the segments that have no rise.
#include "sysvars/dates_numbers/geometry_categories.h"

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

class GeometryCategories : public test::CategoryTest {
 protected:
  GeometryCategories() : CategoryTest(QLocale(QLocale::German, QLocale::Germany)) {}
};

struct GeometryCase {
  const char* reference;
  const char* value;
};

TEST_F(GeometryCategories, Points) {
  const GeometryCase cases[] = {
      {"[Qz.PUNKT(5;5).INRECHTECK 0;0;10;10]", "1"},
      {"[Qz.PUNKT(10;10).INRECHTECK 0;0;10;10]", "1"},
      {"[Qz.PUNKT(0;0).INRECHTECK 0;0;10;10]", "1"},
      {"[Qz.PUNKT(11;5).INRECHTECK 0;0;10;10]", "0"},
      {"[Qz.PUNKT(5;-0,5).INRECHTECK 0;0;10;10]", "0"},
      {"[Qz.PUNKT(5;5).INRECHTECK(0;0;10;10)]", "1"},
      {"[Qz.PUNKT(2+3;5).INRECHTECK 0;0;2*5;10]", "1"},
      {"[Qz.PUNKT(5;5).INRECHTECK 10;10;-10;-10]", "0"},  // not turned round here
      {"[Qz.PUNKT(5;5).INRECHTECK 5;5]", "1"},            // a rectangle of no size
      {"[Qz.PUNKT(5;5).AUFLINIE 0;0;10;10]", "1"},
      {"[Qz.PUNKT(5;6).AUFLINIE 0;0;10;10]", "0"},
      {"[Qz.PUNKT(5;5,04).AUFLINIE 0;0;10;10]", "1"},  // run per rise 0.992
      {"[Qz.PUNKT(2;4).AUFLINIE 0;0;5;10]", "1"},
      {"[Qz.PUNKT(11;11).AUFLINIE 0;0;10;10]", "0"},  // beyond the end
      {"[Qz.PUNKT(0;0).AUFLINIE 0;0;10;10]", ""},     // level with the start
      {"[Qz.PUNKT(20;0).AUFLINIE 0;0;10;10]", ""},
      {"[Qz.PUNKT(5;0).AUFLINIE 0;0;10;0]", ""},  // a level segment
      {"[Qz.PUNKT(5;3).AUFLINIE 0;3;10]", ""},
      {"[Qz.PUNKT(5;5).XYZ 0;0;10;10]", "0"},
  };
  for (const GeometryCase& c : cases) EXPECT_EQ(SubstVars(c.reference), c.value) << c.reference;
}

TEST_F(GeometryCategories, Rectangles) {
  const GeometryCase cases[] = {
      {"[Qz.RECHTECK(0;0;10;10).BER\xDCHRT 10;0;5;5]", "0"},  // a shared edge
      {"[Qz.RECHTECK(0;0;10;10).BER\xDCHRT 9;0;5;5]", "1"},
      {"[Qz.RECHTECK(0;0;10;10).BER\xDCHRT 9,99;0;5;5]", "1"},  // hundredths count
      {"[Qz.RECHTECK(0;0;10;10).BER\xDCHRT 9,999;0;5;5]", "0"},
      {"[Qz.RECHTECK(0;0;10;10).BER\xDCHRT 20;20;-15;-15]", "1"},
      {"[Qz.RECHTECK(0;0;10;10).BER\xDCHRT 5;5;0;3]", "0"},  // no area
      {"[Qz.RECHTECK(0;0;10;10).BER\xDCHRT(2;2;1;1)]", "1"},
      {"[Qz.RECHTECK(10;10;-5;-5).INNERHALB 0;0;10;10]", "1"},
      {"[Qz.RECHTECK(0;0;10;10).INNERHALB 0;0;10;10]", "1"},
      {"[Qz.RECHTECK(0;0;10;10).INNERHALB 0;0;9;10]", "0"},
      {"[Qz.RECHTECK(1;1;2;2).INNERHALB 10;10;-10;-10]", "1"},
      {"[Qz.RECHTECK(0;0;10;4).MITTELPUNKTY]", "2"},
      {"[Qz.RECHTECK(0;0;10;4).MITTELPUNKTX]", "5"},
      {"[Qz.RECHTECK(1;1;0,1;-3).MITTELPUNKTX]", "1,05"},
      {"[Qz.RECHTECK(1;1;0,1;-3).MITTELPUNKTY]", "-0,5"},
      {"[Qz.RECHTECK(0;0;1;1).MITTELPUNKTX 99;99]", "0,5"},
      {"[Qz.RECHTECK(0;0;10;10).XYZ 1;1;1;1]", "0"},
      {"[Qz.RECHTECK(0;0;3E10;1).BER\xDCHRT 0;0;1;1]", ""},  // beyond 32 bits
      {"[Qz.RECHTECK(0;0;1E39;1).MITTELPUNKTX]", ""},        // beyond a Single
  };
  for (const GeometryCase& c : cases) EXPECT_EQ(SubstVars(c.reference), c.value) << c.reference;
}

}  // namespace
}  // namespace qz
