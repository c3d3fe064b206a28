// Property lists given to the window and element commands: the window's and the
// element's properties are set through one list each and read back through
// references, with a length in millimetres for both (the window's on a whole
// pixel, as windows are placed in pixels), an RGB colour, a truth value, a text
// with blanks and an extra property that no element kind has.
#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

TEST(PropertyListScripts, WindowAndElementListsAreReadBack) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Line("39", {" Alt", "GListe", "X20", "Y20", "W100", "H60",
                  "+TITEL=Neuer Titel;X=25.4;HINTERGRUNDFARBE=$255"}),
      Line("38", {"IOK", " Los", "X10", "Y10", "W20", "H8",
                  "+TEXT=Weiter geht's;X=15;SCHRIFTFETT=-1;Notiz=gemerkt"}),
      Trace("[Anzeige.TITEL]|[Anzeige.X]|[Anzeige.HINTERGRUNDFARBE]"),
      Trace("[Qz.Anzeige.ELEMENT(OK).TEXT]|[Qz.Anzeige.ELEMENT(OK).X]"),
      Trace("[Qz.Anzeige.ELEMENT(OK).SCHRIFTFETT]|[Qz.Anzeige.ELEMENT(OK).NOTIZ]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "Neuer Titel|25,4|255;Weiter geht's|15;-1|gemerkt;") << run.err;
}

}  // namespace
}  // namespace qz::test
