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

// Entries read on every pass of a loop give what a single read gives: by
// number, by a key in any case, by a key that is an expression, missing keys
// and arrays, the count, an array whose entries move up between passes and one
// loaded anew, keys of 4,095 characters, and the 32,768th entry refused;
// every entry of a full array summed through a key that is a variable.
TEST_F(ArrayScripts, EntriesReadInALoopGiveWhatASingleReadGives) {
  const std::string longKey(4095, 'k');
  const auto countTo = [](const std::string& counter, const std::string& last) {
    return Line("33", {"Z" + counter, "S1", "E" + last});
  };
  const std::string next = Line("34");
  const ScriptRun run = harness_.RunLines({
      countTo("i", "5"),
      Assign("VAR(a).[i]", "w[i]"),
      next,
      Assign("VAR(a).Apfel", "3"),
      Assign("VAR(a)." + longKey, "lang"),
      Assign("k", "apfel"),
      Assign("n", "2"),
      countTo("p", "2"),
      Trace("[Qz.VAR(a).[n]]/[Qz.VAR(a).[n]+1]/[Qz.VAR(a).+2]/[Qz.VAR(a).007]/[Qz.VAR(a).-0]"),
      Trace("[Qz.VAR(a).[k]]/[Qz.VAR(A).APFEL]/[Qz.VAR(a).fehlt]/[Qz.VAR(a).9]/[Qz.VAR(b).1]"),
      Trace("[Qz.VAR(a)._ANZAHL]/[Qz.VAR(a)." + longKey + "]/[Qz.VAR(a)._VARIABLE(6)]"),
      Calculate("s", "[Qz.VAR(a)._ANZAHL]*10+[Qz.VAR(a).[n]+4]"),
      Trace("[s]"),
      next,
      Assign("VAR(a)._SPEICHERN", "a.arr"),
      Assign("m", "_ANZAHL"),
      countTo("p", "3"),
      Trace("[Qz.VAR(a).1]-[Qz.VAR(a)._ANZAHL]"),
      Trace("[Qz.VAR(a).[n]]|[Qz.VAR(a).[m]]|[Qz.VAR(a).[k]]"),
      Assign("VAR(a)._L\u00d6SCHEN", "1"),
      next,
      Assign("VAR(a)._LADEN", "a.arr"),
      Trace("[Qz.VAR(a).1]-[Qz.VAR(a)._ANZAHL]"),
      countTo("i", "32767"),
      Assign("VAR(g).[i]", "[i]"),
      next,
      Assign("VAR(g).neu", "x"),
      Assign("VAR(g).32768", "x"),
      Trace("[Qz.VAR(g)._ANZAHL]/[Qz.VAR(g).32767]/[Qz.VAR(g).neu]/[Qz.VAR(g).1]"),
      Assign("s", "0"),
      countTo("i", "32767"),
      Calculate("s", "[s]+[Qz.VAR(g).[i]]"),
      next,
      Assign("j", "32768"),
      Trace("[s]/[Qz.VAR(g).[j]]/[Qz.VAR(g).[m]]"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  const std::string pass = "w2/w3/w2/lang/;3/3///;7/lang/APFEL;73;";
  EXPECT_EQ(TraceOf(run), pass + pass +
                              "w1-7;w2|7|3;w2-6;w3|6|3;w3-5;w4|5|3;w1-7;32767/32767//1;"
                              "536854528//32767;")
      << run.err;
}

}  // namespace
}  // namespace qz::test
