// A real script run against a script window: no command of a script can make a
// window yet, so the test makes it through the forms layer, loads a ".QZ4" file
// and runs it with every subsystem registered. The script creates, changes,
// reads and deletes shape elements and shows what it read in its end box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run/run_loop.h"
#include "core/run/script_loading.h"
#include "program/register_all.h"
#include "support/script_files.h"
#include "support/script_lines.h"
#include "support/view_fixture.h"

namespace qz::test {
namespace {

class ShapeScript : public ViewFixture {
 protected:
  ShapeScript() { RegisterAll(); }

  // Runs the script file to its end and gives the text of its last box.
  std::string RunToEnd(const std::vector<std::string>& lines) {
    std::vector<std::string> script = {"^Formen", "V81"};
    script.insert(script.end(), lines.begin(), lines.end());
    return RunFileToEnd("formen.qz4", script);
  }
};

TEST_F(ShapeScript, ScriptCreatesChangesReadsAndDeletesShapes) {
  auto view = NewView("Haupt");
  Views().gCurrentView = view;
  const std::string trace = RunToEnd({
      Assign("Anzeige.DESIGNEROBJEKT(Kreis).TYP", "3"),
      Assign("Anzeige.DESIGNEROBJEKT(Kreis).X", "20"),
      Assign("Anzeige.DESIGNEROBJEKT(Kasten).LINIENFARBE", "12"),
      Assign("Anzeige.DESIGNEROBJEKT(Kasten).DESIGNFUNKTION", "48"),
      Assign("Anzeige.DESIGNEROBJEKT(2).ID", "Rahmen"),
      Trace("[Anzeige.DESIGNEROBJEKT().ANZAHL]"),
      Trace("[Anzeige.DESIGNEROBJEKT(kreis).TYP]"),
      Trace("[Anzeige.DESIGNEROBJEKT(1).X]"),
      Trace("[Anzeige.DESIGNEROBJEKT(2).ID]"),
      Trace("[Anzeige.DESIGNEROBJEKT(Rahmen).LINIENFARBE]"),
      Trace("[Anzeige.DESIGNEROBJEKT(Rahmen).DESIGNFUNKTION]"),
      Assign("Anzeige.DESIGNEROBJEKT(1).L\xD6SCHEN", ""),
      Trace("[Anzeige.DESIGNEROBJEKT().ANZAHL]"),
      Trace("[Anzeige.DESIGNEROBJEKT(Kreis).TYP]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(trace, "2;3;20;Rahmen;255;48;0;;");
}

}  // namespace
}  // namespace qz::test
