// Label calls in real runs: quoted arguments bound to declared parameters, the
// call variables, and the local variables of a label with option "L".
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string Call(const std::string& label, const std::string& args) {
  return Line("44", {" " + label, "A" + args});
}

class LabelCallRun : public ::testing::Test {
 protected:
  ScriptRun RunScript(const std::vector<std::string>& lines) { return harness_.RunLines(lines); }

  ScriptHarness harness_;
};

TEST_F(LabelCallRun, QuotedArgumentsKeepTheirSeparatorsAndDefaultsFillTheRest) {
  const ScriptRun run = RunScript({
      Call("Teile", "\"x;y\""),
      Call("Teile", "1;;3"),
      ShowTraceAndEnd(),
      Label("Teile(a;b=7;c)"),
      Trace("[a]|[b]|[Teile.ParameterAnzahl]|[Teile.Parameter(1)]"),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "x;y|7|1|x;y;1|7|3|1;");
}

TEST_F(LabelCallRun, ALabelWithOptionLKeepsItsVariablesToItself) {
  const ScriptRun run = RunScript({
      Assign("x", "1"),
      Call("Lokal", ""),
      ExitCode("[x]"),
      Line("5", {"C"}),
      Line("19", {" Lokal", "L"}),
      Assign("x", "5"),
      Return(),
  });
  EXPECT_EQ(run.exitCode, 1) << run.err;
}

// Calls in turn, as label calls and as functions, with argument texts as long
// as the call's before and of other lengths, none to twelve of them: each call
// binds its own texts whole and counts them, and each function reads the name
// of its own label line, whichever function ran before. An empty argument leaves
// the label call's parameter as it was; a function's own scope starts empty.
TEST_F(LabelCallRun, CallsInTurnBindTheirOwnArgumentsWhateverTheirLength) {
  const std::vector<std::string> texts = {
      "",
      "a",
      "b",
      "ab",
      "cd",
      "abc",
      "def",
      "abcd",
      "efgh",
      "abcdefg",
      "hijklmn",
      "abcdefgh",
      "ijklmnop",
      "abcdefghi",
      "jklmnopqr",
      "abcdefghijklmnop",
      "qrstuvwxyzabcdef",
      "abcdefghijklmnopq",
      "rstuvwxyzabcdefgh",
      "x;y",
      "u;v",
      "xy;z",
      "x;yz",
      "kurz;lang",
      "lang;kurz",
      ";b",
      "a;",
      "1;2;3;4;5;6;7;8;9",
      "1;2;3;4;5;6;7;8;9;10",
      "a;b;c;d;e;f;g;h;i;j;k;l",
      "9;8;7;6;5;4;3;2;1",
      "x",
  };
  std::vector<std::string> lines;
  for (const std::string& text : texts) {
    lines.push_back(Call("Echo", text));
    lines.push_back(Trace("<[Qz.FUNKTION.Echo(" + text + ")]>[Qz.FUNKTION.Name]"));
  }
  lines.push_back(ShowTraceAndEnd());
  const size_t echoLine = lines.size() + 1;
  lines.insert(
      lines.end(),
      {Label("FUNKTION.Echo(a;b)"),
       Line("45", {"A[a]|[b]|[Echo.Parameter]|[Echo.ParameterAnzahl]|"
                   "[Echo.Parameter(1)]|[Echo.Parameter(2)]|"
                   "[Qz.SKRIPT.AKTUELLESEREIGNIS]"}),
       Label("FUNKTION.Name()"), Line("45", {"A[Qz.SKRIPT.AKTUELLESEREIGNIS]"}), Label("Echo(a;b)"),
       Trace("[a]|[Echo.Parameter]|[Echo.ParameterAnzahl]|[Echo.Parameter(1)]"), Return()});
  std::string expected;
  std::string labelA;
  for (const std::string& text : texts) {
    std::vector<std::string> parts;
    for (size_t start = 0; !text.empty(); ++start) {
      const size_t end = text.find(';', start);
      parts.push_back(text.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end;
    }
    const auto part = [&parts](size_t n) { return n < parts.size() ? parts[n] : ""; };
    const std::string count = std::to_string(parts.size());
    if (!part(0).empty()) labelA = part(0);
    expected += labelA + "|" + text + "|" + count + "|" + part(0) + ";";
    expected += "<" + part(0) + "|" + part(1) + "|" + text + "|" + count + "|" + part(0) + "|" +
                part(1) + "|#" + std::to_string(echoLine) + ">#" + std::to_string(echoLine + 2) +
                ";";
  }
  const ScriptRun run = RunScript(lines);
  EXPECT_EQ(ShownTrace(run), expected) << run.err;
}

}  // namespace
}  // namespace qz::test
