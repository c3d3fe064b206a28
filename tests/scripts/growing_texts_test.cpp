// Texts that grow and texts walked, in real runs. An append (option A, or a value
// that begins with the target's own reference) stores what reading the old value
// and storing the whole text stores, whatever the old value holds and wherever
// the variable lives; a loop over the lines of a text goes on in a text changed by
// its body; a file read line by line is read as it stands on disk at each read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string Append(const std::string& variable, const std::string& value,
                   const std::string& more = {}) {
  return more.empty() ? Line("22", {" " + value, "=" + variable, "A"})
                      : Line("22", {" " + value, "=" + variable, "A", more});
}
// The text as stored, without expanding it again.
std::string TraceStored(const std::string& variable) { return Trace("[" + variable + "$]"); }
std::string Call(const std::string& label) { return Line("44", {" " + label}); }
std::string LocalLabel(const std::string& name) { return Line("19", {" " + name, "L"}); }
std::string LoopEnd() { return Line("34"); }
std::string AddOne(const std::string& variable) { return Line("22", {" 1", "=" + variable, "D"}); }

struct Case {
  const char* what;
  std::vector<std::string> lines;  // they leave their results in the trace
  std::string trace;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptHarness harness;
    std::vector<std::string> lines = c.lines;
    lines.push_back(ShowTraceAndEnd());
    const ScriptRun run = harness.RunLines(lines);
    EXPECT_EQ(ShownTrace(run), c.trace) << run.err;
  }
}

TEST(GrowingTextsRun, AnAppendStoresTheOldValueAsItsReferenceReadsItFollowedByTheValue) {
  RunCases({
      {"a plain text", {Assign("x", "ab"), Append("x", "cd"), TraceStored("x")}, "abcd;"},
      {"many appends, line breaks among them",
       {Assign("x", "a"), Append("x", "b^M"), Append("x", "c"), Append("X", "d"), TraceStored("x")},
       "ab\r\ncd;"},
      {"the own reference first",
       {Assign("x", "ab"), Assign("x", "[x]cd^M"), TraceStored("x")},
       "abcd\r\n;"},
      {"the own reference in another case",
       {Assign("x", "ab"), Assign("X", "[x]c"), Assign("x", "[X]d"), TraceStored("x")},
       "abcd;"},
      {"the own reference and more references",
       {Assign("v", "V"), Assign("x", "ab"), Assign("x", "[x]-[v]"), TraceStored("x")},
       "ab-V;"},
      {"an old value whose reference is expanded again",
       {Assign("v", "V"), Assign("x$", "a[v]"), Append("x", "!"), TraceStored("x")},
       "aV!;"},
      {"the own reference to an old value expanded again",
       {Assign("v", "V"), Assign("x$", "a[v]"), Assign("x", "[x]!"), TraceStored("x")},
       "aV!;"},
      // Traced values hold no brackets: the trace is read through its reference.
      {"an old value with an open bracket, closed by the append",
       {Assign("x$", "a[b"), Append("x", "c]"), Append("x", "d"), TraceStored("x")},
       "ad;"},
      {"the own reference to an old value with an open bracket",
       {Assign("x$", "a[b"), Assign("x", "[x]c]"), TraceStored("x")},
       "a;"},
      // Each pass's "[v" finds the "]" of the pass before: the old value is
      // read through its reference, which expands it with the pass's v.
      {"pieces with brackets, appended on every pass of a loop",
       {Assign("x", ""), Line("33", {"Zi", "S1", "E3"}), Assign("v", "[i]"), Append("x", "[v"),
        Append("x", "]"), LoopEnd(), Assign("v", "V"), Append("x", "!"), TraceStored("x")},
       "23V!;"},
      {"pieces with brackets in upper case, appended on every pass of a loop",
       {Assign("x", ""), Line("33", {"Zi", "S1", "E3"}), Assign("v", "[i]"), Append("x", "[v", "U"),
        Append("x", "]", "U"), LoopEnd(), Assign("v", "V"), Append("x", "!"), TraceStored("x")},
       "23V!;"},
      {"a long piece with a backslash added, on every pass of a loop",
       {Assign("x", "-"), Line("33", {"Zi", "S1", "E3"}),
        Append("x", "abcdefghijklmnopqrstuvwxyz", "B"), LoopEnd(), TraceStored("x")},
       "-abcdefghijklmnopqrstuvwxyz/abcdefghijklmnopqrstuvwxyz/abcdefghijklmnopqrstuvwxyz/;"},
      {"a missing variable", {Append("neu", "x"), TraceStored("neu")}, "x;"},
      {"upper case applies to the value only",
       {Assign("x", "ab"), Append("x", "cd", "U"), TraceStored("x")},
       "abCD;"},
      {"a step on the whole text",
       {Assign("x", " a"), Append("x", "b ", "T"), TraceStored("x")},
       "ab;"},
      {"a number added to before and after",
       {Assign("x", "1"), AddOne("x"), Append("x", "2"), AddOne("x"), TraceStored("x")},
       "23;"},
  });
}

// A label with local variables has a variable context of its own, which sees
// none of the variables around it.
TEST(GrowingTextsRun, AnAppendInsideALabelWithLocalVariablesReachesOnlyItsOwn) {
  RunCases({
      {"inside: the outer variable is not read",
       {Assign("w", "o"), Call("Lokal"), LocalLabel("Lokal"), Append("w", "x"), Append("w", "y"),
        TraceStored("w")},
       "xy;"},
      {"outside after the return: the outer variable is as it was",
       {Assign("w", "o"), Call("Lokal"), Append("w", "z"), TraceStored("w"),
        Line("5", {"M[t]", "C"}), LocalLabel("Lokal"), Append("w", "x"), Return()},
       "oz;"},
  });
}

TEST(GrowingTextsRun, ALineLoopGoesOnInATextChangedByItsBody) {
  RunCases({
      {"unchanged",
       {Assign("t0", "a^Mb^Mc"), Line("33", {"Zz", "X7", "P[t0]"}), Trace("[z]"), LoopEnd()},
       "a;b;c;"},
      {"replaced: the next position of the new text",
       {Assign("t0", "a^Mb^Mc"), Line("33", {"Zz", "X7", "P[t0]"}), Trace("[z]"),
        Assign("t0", "w^Mx^My^Mz"), LoopEnd()},
       "a;x;y;z;"},
      {"grown by an append",
       {Assign("t0", "a^Mb^Mc"), Line("33", {"Zz", "X7", "P[t0]"}), Trace("[z]"), AddOne("n"),
        If("[n]=2"), Append("t0", "^Md"), EndIf(), LoopEnd()},
       "a;b;c;d;"},
      {"assigned its own text again",
       {Assign("t0", "a^Mb^Mc"), Line("33", {"Zz", "X7", "P[t0]"}), Trace("[z]"),
        Assign("t0", "[t0]"), LoopEnd()},
       "a;b;c;"},
      {"the text of a reference the variable holds, changed",
       {Assign("u", "a^Mb^Mc"), Assign("t0$", "[u]"), Line("33", {"Zz", "X7", "P[t0]"}),
        Trace("[z]"), Assign("u", "w^Mx^My"), LoopEnd()},
       "a;x;y;"},
      {"a text of two variables",
       {Assign("u", "a^Mb"), Assign("v", "c"), Line("33", {"Zz", "X7", "P[u]^M[v]"}), Trace("[z]"),
        Assign("v", "C"), LoopEnd()},
       "a;b;C;"},
  });
}

TEST(GrowingTextsRun, LineReadsReadTheFileAsItStandsAtEachRead) {
  const std::string kText = "\xC2\xAE";  // the file-write command's text option
  const auto write = [&](const std::string& text, const char* how) {
    return Line("8", {" liste.txt", kText + text, how});
  };
  const auto next = [] { return Line("47", {" liste.txt", "=z", "N"}); };
  RunCases({
      {"rewritten between two reads",
       {write("eins", "L"), write("zwei", "A"), write("drei", "A"), Line("31", {"P0.1"}), next(),
        Trace("[z]"), next(), Trace("[z]"), write("EINS", "L"), write("ZWEI", "A"),
        write("DREI", "A"), next(), Trace("[z]"), next(), Trace("[z]"), Trace("[Qz.DATEI.ENDE]")},
       "eins;zwei;DREI;;-1;"},
      {"grown between two reads",
       {write("eins", "L"), Line("31", {"P0.1"}), next(), Trace("[z]"), next(), Trace("[z]"),
        Trace("[Qz.DATEI.ENDE]"), write("zwei", "A"), next(), Trace("[z]")},
       "eins;;-1;zwei;"},
      {"rewritten at once after a read",
       {write("eins", "L"), write("zwei", "A"), next(), Trace("[z]"), write("EINS", "L"),
        write("ZWEI", "A"), next(), Trace("[z]")},
       "eins;ZWEI;"},
  });
}

}  // namespace
}  // namespace qz::test
