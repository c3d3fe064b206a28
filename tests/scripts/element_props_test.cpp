// A script that opens a window with elements, assigns their properties and reads
// them back through references: keywords, plain properties in the locale's
// format, extra properties, values an element cannot take (unchanged), a method
// that does not exist (skipped), the caret line and column and the collisions.
#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

TEST(ElementPropScripts, AssignmentsSetAndReferencesReadElementProperties) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Line("39", {" Eigenschaften", "GHaupt", "X40", "Y30", "W100", "H60"}),
      Line("38", {"IOK", " Los", "X10", "Y10", "W20", "H8"}),
      Line("38", {"IHinweis", "L", " Hallo", "X30", "Y10", "W20", "H5"}),
      Line("38", {"IEingabe", "T", "X10", "Y20", "W40", "H10"}),
      Assign("Anzeige.ELEMENT(OK).TITEL", "Weiter"),
      Assign("Anzeige.ELEMENT(Hinweis).SCHRIFTFARBE", "$255"),
      Assign("Anzeige.ELEMENT(hinweis).Notiz$", "gemerkt"),
      Assign("Anzeige(Haupt).ELEMENT(Eingabe)", "abcdef"),
      Assign("Anzeige.ELEMENT(Eingabe).MARKIERUNGSTART", "2+3"),
      Assign("Anzeige.ELEMENT(OK).X", "10+2"),
      Assign("Anzeige.ELEMENT(OK).METHODE.Gibtsnicht", "x"),
      Assign("Anzeige.ELEMENT(OK).EIGENSCHAFTEN", "SCHRIFTFETT=-1;Farbe=rot;ohne"),
      Trace("[Qz.Anzeige.ELEMENT(OK).TEXT]"),
      Trace("[Qz.Anzeige.ELEMENT(Hinweis).SCHRIFTFARBE]"),
      Trace("[Qz.Anzeige.ELEMENT(Hinweis).NOTIZ]"),
      Trace("[Qz.Anzeige.ELEMENT(Eingabe).ZEILE],[Qz.Anzeige.ELEMENT(Eingabe).SPALTE]"),
      Trace("[Qz.Anzeige.ELEMENT(OK).X]"),
      Trace("[Qz.Anzeige.ELEMENT(OK).SCHRIFTFETT] [Qz.Anzeige.ELEMENT(OK).Farbe]"),
      Trace("[Qz.Anzeige.ELEMENT(OK).KOLLISION]"),
      Trace("[Qz.Anzeige.ELEMENT(Eingabe).TYP]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run),
            "Weiter;255;gemerkt;1,6;10;-1 rot;Hinweis;TextBox;")
      << run.err;
}

}  // namespace
}  // namespace qz::test
