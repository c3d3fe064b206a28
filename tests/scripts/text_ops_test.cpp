// The text-operation command in real runs: a text goes through every coding and
// back in separate lines (the coded text held in a variable between them), and
// the plain steps give what a script expects. Scripts report through a trace
// variable that the end command shows in a box of the dialog log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

class TextOpsRun : public ::testing::Test {
 protected:
  std::string TraceOf(const std::vector<std::string>& lines) {
    return ShownTrace(harness_.RunLines(lines));
  }

  ScriptHarness harness_;
};

// A text command line storing into a variable.
std::string TextOp(const std::string& variable, std::vector<std::string> options) {
  std::string line = "7\t0\t";
  for (const std::string& option : options) line += "\t" + option;
  return line + "\t=" + variable;
}

constexpr const char* kSampleText = "Grüße aus Köln, 12345 abcabcabc!";

// Codes the text into "kodiert", decodes that into "zurueck" and traces it.
std::vector<std::string> RoundTrip(const std::vector<std::string>& encode,
                                   const std::vector<std::string>& decode) {
  std::vector<std::string> encodeOptions = {std::string(" ") + kSampleText};
  encodeOptions.insert(encodeOptions.end(), encode.begin(), encode.end());
  std::vector<std::string> decodeOptions = {" [kodiert]"};
  decodeOptions.insert(decodeOptions.end(), decode.begin(), decode.end());
  return {TextOp("kodiert", encodeOptions), TextOp("zurueck", decodeOptions), Trace("[zurueck]")};
}

TEST_F(TextOpsRun, ATextRoundTripsThroughEveryCoding) {
  const std::vector<std::vector<std::string>> codings[] = {
      {{"F6"}, {"F4"}},
      {{"FZ"}, {"FU"}},
      {{"Sgeheim", "FY"}, {"Sgeheim", "FP"}},
      {{"S{{geheim}}", "FY"}, {"S{{geheim}}", "FP"}},
      {{"Sgeheim", "Y"}, {"Sgeheim", "Z"}},
      {{"I-", "C"}, {"I-", "K"}},
  };
  for (const auto& coding : codings) {
    std::vector<std::string> lines = RoundTrip(coding[0], coding[1]);
    lines.push_back(ShowTraceAndEnd());
    EXPECT_EQ(TraceOf(lines), std::string(kSampleText) + ";") << coding[0].back();
  }
}

TEST_F(TextOpsRun, PlainStepsInOneScript) {
  const std::string trace = TraceOf({
      TextOp("summe", {" 123456789", "F3"}),
      Trace("[summe]"),
      TextOp("feld", {" a;(b;c);d", "T;", "U", "W()", "N2"}),
      Trace("[feld]"),
      TextOp("ersetzt", {" eins zwei eins", "DEINS", "Edrei"}),
      Trace("[ersetzt]"),
      TextOp("sortiert", {" c,a,b", "T,", "FS"}),
      Trace("[sortiert]"),
      TextOp("wo", {" abcabc", "H", "Q", "Db?"}),
      Trace("[wo]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(trace, "-873187034;(b;c);drei zwei drei;a,b,c;5;");
}

// A failing step stores nothing; the run goes on with the next line.
TEST_F(TextOpsRun, AFailingStepLeavesTheVariable) {
  const std::string trace = TraceOf({
      Assign("x", "vorher"),
      TextOp("x", {" abc", "X-1"}),
      Trace("[x]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(trace, "vorher;");
}

}  // namespace
}  // namespace qz::test
