// The "§" output formats in real runs, under English and German rules: digit
// placeholders after a "0" in the whole part, and text longer than the "@" and
// "&" placeholders of its pattern.
#include <gtest/gtest.h>

#include <QDate>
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

// A "§§" pattern that writes a date reads a date or time text in the locale's
// form; a number pattern still reads a number, and a text that is neither date
// nor number stays as it is.
TEST(FormatRun, DatePatternsReadDateTexts) {
  struct Case {
    const char* locale;
    std::vector<std::string> expected;
  };
  const std::string year = std::to_string(QDate::currentDate().year());
  const Case cases[] = {
      {"C.UTF-8", {"2026-12-17", "11:30", "17.12.26 11:30", "17,12", "Montag"}},
      {"de_DE.UTF-8", {"2026-12-17", "11:30", "17.12.26 11:30", "17,12", "Montag"}},
      {"en_US.UTF-8", {"2026-12-17", "11:30", "17.12.26 11:30", "17.12", "Montag"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    ScriptHarness harness;
    harness.SetEnvironment("LC_ALL", c.locale);
    const bool english = std::string(c.locale).starts_with("en");
    const ScriptRun run = harness.RunLines({
        Assign("d", english ? "12/17/2026" : "17.12.2026"),
        Assign("t", english ? "12/17/2026 11:30:05 AM" : "17.12.2026 11:30:05"),
        Assign("n", "17,12"),
        Assign("w", "Montag"),
        ShowFormatted("[d\u00A7\u00A7yyyy-mm-dd]"),
        ShowFormatted("[t\u00A7\u00A7hh:nn]"),
        ShowFormatted("[t\u00A7\u00A7dd.mm.yy hh:nn]"),
        ShowFormatted("[n\u00A70.00]"),
        ShowFormatted("[w\u00A7\u00A7yyyy]"),
        ShowFormatted("[Qz.DATUM.HEUTE\u00A7\u00A7yyyy]"),
        End(),
    });
    ASSERT_EQ(run.dialogs.size(), c.expected.size() + 1) << run.err;
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(run.dialogs[i].text, c.expected[i]);
    EXPECT_EQ(run.dialogs.back().text, year);
  }
}

}  // namespace
}  // namespace qz::test
