// Scripts that build an array, save it to a file, load it into another array and
// read it back; that set their variables aside and bring them back with command
// 55; and that read array keys which are no expression without seeing a box.
#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

class ArrayScripts : public ::testing::Test {
 protected:
  static std::string TraceOf(const ScriptRun& run) {
    return run.dialogs.empty() ? std::string() : run.dialogs.back().text;
  }

  ScriptHarness harness_;
};

TEST_F(ArrayScripts, AnArraySavedToAFileLoadsIntoAnother) {
  const ScriptRun run = harness_.RunLines({
      Assign("VAR(Obst).Apfel", "3"),
      Assign("VAR(Obst).Birne", "5"),
      Assign("VAR(Obst).Herkunft", "Köln"),
      Assign("VAR(Obst).KM/H", "30"),
      Assign("VAR(Obst)._SPEICHERN", "obst.arr"),
      Assign("VAR(Kopie)._LADEN", "OBST.ARR"),
      Trace("[Qz.VAR(Kopie)._ANZAHL]"),
      Trace("[Qz.VAR(Kopie).Birne]"),
      Trace("[Qz.VAR(Kopie).3]"),
      Trace("[Qz.VAR(Kopie)._VARIABLE(1)]"),
      Trace("[Qz.VAR(Kopie).KM/H]"),
      Assign("VAR(Kopie)._LÖSCHEN", "Apfel"),
      Trace("[Qz.VAR(2)._LISTE]"),
      Assign("VAR(Leer)._LADEN", "fehlt.arr"),
      Trace("[Qz.VAR(Leer)._ANZAHL]"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(TraceOf(run), "4;5;Köln;APFEL;30;BIRNE=5\r\nHERKUNFT=Köln\r\nKM/H=30;0;");
  EXPECT_EQ(harness_.ReadFile("obst.arr"),
            "QzOV10004005APFEL00000013005BIRNE00000015008HERKUNFT0000004K\xF6ln"
            "004KM/H000000230\r\n");
}

TEST_F(ArrayScripts, VariablesSetAsideComeBack) {
  const ScriptRun run = harness_.RunLines({
      Assign("a", "1"),
      Assign("b", "2"),
      Line("55", {"S", "At,b"}),
      Trace("[a]-[b]"),
      Assign("b", "5"),
      Assign("c", "neu"),
      Line("55", {"W", "At"}),
      Trace("[a]-[b]-[c]"),
      Line("55", {"T", "Q[a]", "Zb"}),
      Trace("[a]-[b]"),
      Line("55", {"L", "At"}),
      Trace("[a]-[b]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run), "-2;1-2-;2-1;-;") << run.err;
}

}  // namespace
}  // namespace qz::test
