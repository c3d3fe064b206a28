// The font chooser's German style names: the usual names read German, any
// other name stays as the face gives it.
#include "display/dialogs/font_styles.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(FontStyles, TheUsualStyleNamesReadGerman) {
  const struct {
    const char* face;
    const char* shown;
  } cases[] = {
      {"Book", "Standard"},
      {"Regular", "Standard"},
      {"Normal", "Standard"},
      {"Italic", "Kursiv"},
      {"Oblique", "Kursiv"},
      {"Bold", "Fett"},
      {"Bold Italic", "Fett Kursiv"},
      {"Bold Oblique", "Fett Kursiv"},
      {"Condensed Bold", "Condensed Bold"},
      {"italic", "italic"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GermanStyleName(QString::fromUtf8(c.face)).toStdString(), c.shown) << c.face;
  }
}

}  // namespace
}  // namespace qz
