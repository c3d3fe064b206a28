// Automated runs answer the common dialogs alike: an answer line that names a
// button presses it, in any case. "Abbrechen" cancels the printer setup (nothing
// is printed and DruckerauswahlAbbruch reads 1), the colour choice and the font
// dialog; "OK" confirms what each dialog offered at its start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

TEST(DialogButtons, AnAnswerNamingAButtonPressesItInThePrinterSetup) {
  const struct {
    std::string answer;
    std::string trace;
    bool printed;
  } cases[] = {
      {"Abbrechen", "1;", false},   {"ABBRECHEN", "1;", false}, {" abbrechen ", "1;", false},
      {"<Abbrechen>", "1;", false}, {"OK", "0;", true},         {"ok", "0;", true},
      {"PDF", "0;", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("answer <" + c.answer + ">");
    ScriptHarness harness;
    const std::string pdfFolder = harness.Folder() + "pdf/";
    fs::create_directory(pdfFolder);
    harness.SetEnvironment("QUAZOR_PRINT_PDF", pdfFolder);
    harness.SetAnswers({c.answer});
    const ScriptRun run = harness.RunLines({
        Line("36", {" Gedruckter Text", "A", "X10", "E"}),
        Trace("[DruckerauswahlAbbruch]"),
        ShowTraceAndEnd(),
    });
    EXPECT_EQ(ShownTrace(run), c.trace) << run.err;
    EXPECT_EQ(fs::exists(pdfFolder + "1.pdf"), c.printed);
    ASSERT_FALSE(run.dialogs.empty()) << run.err;
    EXPECT_EQ(run.dialogs[0].kind, "PrintDialog");
  }
}

TEST(DialogButtons, AnAnswerNamingAButtonPressesItInTheColourAndFontDialogs) {
  const struct {
    std::string answer;
    std::string colour;
    std::string face;
  } cases[] = {
      {"Abbrechen", "<>", "<>"},
      {"abbrechen", "<>", "<>"},
      {"OK", "<255>", "<Courier>"},
      {"Ok", "<255>", "<Courier>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("answer <" + c.answer + ">");
    ScriptHarness harness;
    harness.SetAnswers({c.answer, c.answer});
    const ScriptRun run = harness.RunLines({
        Assign("f", "[FARBWAHL $255]"),
        Trace("<[f]>"),
        Line("49", {"=s",
                    "\xC2\xAE"
                    "Courier"}),
        Trace("<[s]>"),
        ShowTraceAndEnd(),
    });
    EXPECT_EQ(ShownTrace(run), c.colour + ";" + c.face + ";") << run.err;
  }
}

}  // namespace
}  // namespace qz::test
