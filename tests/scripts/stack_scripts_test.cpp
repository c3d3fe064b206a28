// Scripts that use stacks and queues: the order items come back in, the
// maximum, sorting and filtering, and the stack's event labels running while the
// assignments change it.
#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

class StackScripts : public ::testing::Test {
 protected:
  std::string TraceOf(const std::vector<std::string>& lines) {
    const ScriptRun run = harness_.RunLines(lines);
    EXPECT_EQ(run.dialogs.size(), 1u) << run.err;
    return run.dialogs.empty() ? std::string() : run.dialogs.back().text;
  }

  ScriptHarness harness_;
};

TEST_F(StackScripts, StackAndQueueOrderAndTheMaximum) {
  EXPECT_EQ(TraceOf({
                Assign("STAPEL(s).AUFLEGEN", "a"),
                Assign("STAPEL(s).AUFLEGEN", "b"),
                Assign("STAPEL(s).AUFLEGEN", "c"),
                Trace("[Qz.STAPEL(s).TYP][Qz.STAPEL(s).ABNEHMEN][Qz.STAPEL(s).ABNEHMEN]"
                      "[Qz.STAPEL(s).ABNEHMEN]"),
                Trace("[Qz.STAPEL(s).ABNEHMEN]/[Qz.STAPEL(s).LETZTERFEHLER]"),
                Assign("STAPEL(q).TYP", "1"),
                Assign("STAPEL(q).LISTE", "a"),
                Assign("STAPEL(q).AUFLEGEN", "b"),
                Assign("STAPEL(q).AUFLEGEN", "c"),
                Trace("[Qz.STAPEL(q).ABNEHMEN][Qz.STAPEL(q).ABNEHMEN][Qz.STAPEL(q).ABNEHMEN]"),
                Assign("STAPEL(m).MAXIMALANZAHL", "3"),
                Assign("STAPEL(m).ANHÄNGEN(,)", "a,b,c,d"),
                Trace("[Qz.STAPEL(m).LISTE(,)]/[Qz.STAPEL(m).LETZTERFEHLER]"),
                Trace("[Qz.STAPEL(nie).ANZAHL]"),
                ShowTraceAndEnd(),
            }),
            "Falschcba;/3;abc;b,c,d/1;;");
}

TEST_F(StackScripts, SortingFilteringAndProcessingRunTheEventLabels) {
  EXPECT_EQ(TraceOf({
                Assign("n", "0"),
                Assign("STAPEL(s).LISTE(,)", "Birne,apfel,Ananas,Kiwi"),
                Assign("STAPEL(s).SORTIEREN", "1"),
                Trace("[Qz.STAPEL(s).LISTE(,)]"),
                Assign("STAPEL(s).FILTERN", "A*"),
                Trace("[Qz.STAPEL(s).LISTE(,)]"),
                Assign("STAPEL(s).VERARBEITEMIT", "[Qz.STAPEL(s).AKTUELLESELEMENT]!"),
                Trace("[Qz.STAPEL(s).LISTE(,)]"),
                Assign("STAPEL(s).KEINEDUPLIKATE", "1"),
                Assign("STAPEL(s).AUFLEGEN", "APFEL!"),
                Trace("[n]"),
                ShowTraceAndEnd(),
                Label("Stapel(s)_Verändert"),
                Calculate("n", "[n]+1"),
                Return(),
                Label("Stapel(s)_Duplikat"),
                Trace("doppelt [Qz.STAPEL(s).AKTUELLESELEMENT]"),
                Return(),
            }),
            // Changes: the list (clear, add), the sort, two removed items, two
            // processed items.
            "Ananas,Birne,Kiwi,apfel;Ananas,apfel;Ananas!,apfel!;doppelt APFEL!;7;");
}

TEST_F(StackScripts, ARoutineThatEmptiesTheStackEndsTheFilter) {
  EXPECT_EQ(TraceOf({
                Assign("STAPEL(s).LISTE(,)", "a1,a2,b,a3"),
                Assign("STAPEL(s).ENTFERNEN", "A*"),
                Trace("[Qz.STAPEL(s).ANZAHL]"),
                ShowTraceAndEnd(),
                Label("Stapel(s)_Verändert"),
                Assign("STAPEL(s).LÖSCHEN", ""),
                Return(),
            }),
            "0;");
}

TEST_F(StackScripts, ARoutineThatChangesTheStackEndsTheProcessing) {
  EXPECT_EQ(TraceOf({
                Assign("STAPEL(s).LISTE(,)", "a,b,c"),
                Assign("STAPEL(s).VERARBEITEMIT", "[Qz.STAPEL(s).AKTUELLESELEMENT]+"),
                Trace("[Qz.STAPEL(s).LISTE(,)]"),
                ShowTraceAndEnd(),
                Label("Stapel(s)_Verändert"),
                Assign("STAPEL(s).EINFÜGEN(-1)", "neu"),
                Return(),
            }),
            // The list's clearing and filling insert "neu" twice; the first item
            // is processed, and the routine's insertion in front of it ends the walk
            // before the processed item, now at position 2, is met again.
            "neu,neu+,neu,a,b,c;");
}

// A serialised text read into a stack of two items: with the mark the stack is
// emptied, also by a count of 8000 (hex) or more, which leaves an array as it
// is; a cut count reads as the digits that are there.
TEST_F(StackScripts, ASerialisedTextWithTheMarkEmptiesTheStackWhateverItsCount) {
  struct Case {
    const char* text;
    const char* trace;  // the stack's count, then the array's "_ANZAHL"
  };
  const Case cases[] = {
      {"QzOV18000", "0/2;"},
      {"QzOV1FFFF", "0/2;"},
      {"QzOV1", "0/0;"},
      {"QzOV12", "2/2;"},
      {"QZOV10000", "2/2;"},
      {"QzOV10001000000000"
       "1x",
       "1/1;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TraceOf({
                  Assign("STAPEL(s).LISTE(,)", "a,b"),
                  Assign("VAR(f).x", "1"),
                  Assign("VAR(f).y", "2"),
                  Assign("STAPEL(s).SERIALISIERT", c.text),
                  Assign("VAR(f)._SERIALISIERT", c.text),
                  Trace("[Qz.STAPEL(s).ANZAHL]/[Qz.VAR(f)._ANZAHL]"),
                  ShowTraceAndEnd(),
              }),
              c.trace)
        << c.text;
  }
}

// The lines of a loop push and read on every pass: the same rules hold on the
// later passes as on the first, for a stack that refuses duplicates, a stack
// that does not exist, a stack emptied and refilled between the passes, a
// target whose name expands to another stack, and every text form of an index.
TEST_F(StackScripts, PushesAndReadsInALoopKeepEveryRule) {
  EXPECT_EQ(TraceOf({
                Assign("STAPEL(d).KEINEDUPLIKATE", "1"),
                Line("33", {"Zi", "S1", "E3"}),
                Assign("STAPEL(s).AUFLEGEN", "[i]"),
                Assign("STAPEL(d).AUFLEGEN", "x"),
                Assign("id", "k[i]"),
                Assign("STAPEL([id]).AUFLEGEN", "v[i]"),
                Assign("stapel(S).auflegen", "w"),
                Trace("[Qz.STAPEL(s).WERT [i]]/[Qz.STAPEL(nie).WERT [i]]/"
                      "[Qz.STAPEL(s).WERT -[i]]/[Qz.STAPEL([id]).WERT 1]"),
                Line("34"),
                Trace("[Qz.STAPEL(d).ANZAHL]/[Qz.STAPEL(d).LETZTERFEHLER]/"
                      "[Qz.STAPEL(s).LISTE(,)]/[Qz.STAPEL(k2).ANZAHL]"),
                Assign("STAPEL(s).LÖSCHEN", ""),
                Line("33", {"Zj", "S1", "E2"}),
                Assign("STAPEL(s).AUFLEGEN", "n[j]"),
                Trace("[Qz.STAPEL(s).WERT [j]]|[Qz.STAPEL(s).WERT abc]|[Qz.STAPEL(s).WERT [j]+1]|"
                      "[Qz.STAPEL(s).WERT 9]|[Qz.STAPEL(s).WERT([j])]|[Qz.STAPEL().WERT [j]]|"
                      "[Qz.STAPEL(s).LETZTERFEHLER]"),
                Line("34"),
                ShowTraceAndEnd(),
            }),
            "1///v1;w///v2;2///v3;1/0/1,w,2,w,3,w/1;n1||||n1||2;n2||||n2||2;");
}

// One line whose target name turns from a stack's key to a variable and back:
// each pass stores where the name says.
TEST_F(StackScripts, ALineWhoseTargetTurnsBetweenAStackAndAVariableStoresWhereItNames) {
  EXPECT_EQ(TraceOf({
                Assign("STAPEL(z).LISTE(,)", "STAPEL(s).AUFLEGEN,w,STAPEL(s).AUFLEGEN,w,w"),
                Line("33", {"Zi", "S1", "E5"}),
                Assign("[Qz.STAPEL(z).WERT [i]]", "v[i]"),
                Trace("[Qz.STAPEL(s).LISTE(,)]/[w]"),
                Line("34"),
                ShowTraceAndEnd(),
            }),
            "v1/;v1/v2;v1,v3/v2;v1,v3/v4;v1,v3/v5;");
}

// A loop that sums a stack's items by position: each pass calculates the line
// as the calculation of its expanded text does (a), whatever the item holds:
// a sign, a leading zero, a reference, no number, nothing, a position past the end.
TEST_F(StackScripts, ASumOverReadsByPositionCalculatesAsItsExpandedText) {
  EXPECT_EQ(TraceOf({
                Assign("k", "4"),
                Assign("STAPEL(n).LISTE(;)", "5;-2;007;[k];x;;12345678901234567"),
                Assign("a", "0"),
                Assign("b", "0"),
                Line("33", {"Zi", "S1", "E9"}),
                Calculate("a", "[a]-[Qz.STAPEL(n).WERT [i]]*2"),
                Assign("e", "[b]-[Qz.STAPEL(n).WERT [i]]*2"),
                Calculate("b", "[e]"),
                Trace("[a]/[b]"),
                Line("34"),
                Trace("[Qz.STAPEL(n).LETZTERFEHLER]"),
                ShowTraceAndEnd(),
            }),
            "-10/-10;-6/-6;-20/-20;-28/-28;-28/-28;-28/-28;"
            "-2,46913578024691E+16/-2,46913578024691E+16;"
            "13,5308642197531/13,5308642197531;13,5308642197531/13,5308642197531;2;");
}

// A loop's lines reach the stack that stands under the name on each pass: all
// stacks dropped with every variable (the trace too), one made again under the
// name in other case, a stack that does not exist, and the last error of each.
TEST_F(StackScripts, ALoopReachesTheStackThatStandsUnderTheNameOnEachPass) {
  EXPECT_EQ(
      TraceOf({
          Assign("STAPEL(s).AUFLEGEN", "a"),
          Line("33", {"Zi", "S1", "E4"}),
          If("[i]=2"),
          Assign("SKRIPT.VARIABLENLÖSCHEN", "1"),
          Assign("i", "2"),
          EndIf(),
          If("[i]=3"),
          Assign("stapel(S).Auflegen", "neu"),
          EndIf(),
          Trace("[i]:[Qz.STAPEL(s).WERT 1]/[Qz.STAPEL(s).wert 2]/[Qz.STAPEL(S).LETZTERFEHLER]/"
                "[Qz.STAPEL(s).ANZAHL]/[Qz.STAPEL(fehlt).WERT 1]/"
                "[Qz.STAPEL(fehlt).LETZTERFEHLER]"),
          Assign("STAPEL(s).AUFLEGEN", "p[i]"),
          Line("34"),
          ShowTraceAndEnd(),
      }),
      "2://///;3:p2/neu/0/2//;4:p2/neu/0/3//;");
}

// A loop's writes hand each value to the stack by every key that takes one,
// with and without a parenthesised part, in any case; each pass leaves what the
// keys say.
TEST_F(StackScripts, ALoopWritesItsValuesByEveryKeyThatTakesOne) {
  EXPECT_EQ(TraceOf({
                Line("33", {"Zi", "S1", "E3"}),
                Assign("STAPEL(s).AUFLEGEN", "a[i]"),
                Assign("STAPEL(s).WERT(1)", "w[i]"),
                Assign("Stapel(S).einfügen(-1)", "e[i]"),
                Assign("STAPEL(s).WERT([i]+5)", "x[i]"),
                Trace("[Qz.STAPEL(s).LISTE(,)]/[Qz.STAPEL(s).LETZTERFEHLER]"),
                Line("34"),
                ShowTraceAndEnd(),
            }),
            "e1,w1/2;e2,w2,w1,a2/2;e3,w3,w2,w1,a2,a3/2;");
}

}  // namespace
}  // namespace qz::test
