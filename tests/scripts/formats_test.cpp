// The "§" output formats in real runs, under English and German rules: digit
// placeholders after a "0" in the whole part, and text longer than the "@" and
// "&" placeholders of its pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string ShowFormatted(const std::string& text) { return Line("3", {" " + text}); }

TEST(FormatRun, ClassicNumberAndTextPatterns) {
  for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"}) {
    SCOPED_TRACE(locale);
    ScriptHarness harness;
    harness.SetEnvironment("LC_ALL", locale);
    const ScriptRun run = harness.RunLines({
        Assign("x", "1"),
        Assign("t", "testing"),
        ShowFormatted("[x\u00A7000###]"),
        ShowFormatted("[x\u00A7#00##00#0]"),
        ShowFormatted("[t\u00A7\u00A7\\x@\\x@]"),
        ShowFormatted("[t\u00A7\u00A7@\\x]"),
        ShowFormatted("[t\u00A7\u00A7@@@@@@@@]"),
        End(),
    });
    const std::vector<std::string> expected = {"000001", "00000001", "xtxesting", "txesting",
                                               " testing"};
    ASSERT_EQ(run.dialogs.size(), expected.size()) << run.err;
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(run.dialogs[i].text, expected[i]);
  }
}

}  // namespace
}  // namespace qz::test
