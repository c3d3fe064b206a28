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

// A text in the form of a date whose day, month or year cannot be is neither a
// date nor a number: every "§§" pattern leaves it as written, under a German
// locale, the C locale and without any locale set. Valid dates and plain
// numbers keep their results.
TEST(FormatRun, TextsInDateFormThatNameNoDayStayAsWritten) {
  struct Case {
    std::string text;
    std::string pattern;
    std::string expected;  // "" stands for the text as written
  };
  const std::vector<Case> cases = {
      {"31.02.2025", "yyyy-mm-dd", ""},
      {"15.13.2025", "yyyy-mm-dd", ""},
      {"00.01.2025", "yyyy-mm-dd", ""},
      {"29.02.2025", "yyyy-mm-dd", ""},
      {"31.04.2025", "yyyy-mm-dd", ""},
      {"01.01.0000", "yyyy-mm-dd", ""},
      {"99.99.9999", "yyyy-mm-dd", ""},
      {"31.02.2025", "0.00", ""},
      {"31.02.2025 10:30", "yyyy-mm-dd hh:nn", ""},
      {"2025-02-30", "yyyy-mm-dd", ""},
      {"abc", "yyyy-mm-dd", ""},
      {"28.02.2025", "yyyy-mm-dd", "2025-02-28"},
      {"29.02.2024", "dd.mm.yyyy", "29.02.2024"},
      {"31.12.9999 23:59", "yyyy-mm-dd hh:nn", "9999-12-31 23:59"},
      {"3", "0", "3"},
  };
  const std::string thisYear = std::to_string(QDate::currentDate().year());
  // "" for the locale: none at all (no LANG, no LC_ALL).
  for (const char* locale : {"de_DE.UTF-8", "C.UTF-8", ""}) {
    SCOPED_TRACE(std::string("locale '") + locale + "'");
    ScriptHarness harness;
    harness.SetEnvironment("LC_ALL", locale);
    harness.SetEnvironment("LANG", locale);
    std::vector<std::string> lines;
    for (size_t i = 0; i < cases.size(); ++i) {
      lines.push_back(Assign("d" + std::to_string(i), cases[i].text));
      lines.push_back(
          ShowFormatted("[d" + std::to_string(i) + "\u00A7\u00A7" + cases[i].pattern + "]"));
    }
    lines.push_back(Assign("k", "1.1."));
    lines.push_back(ShowFormatted("[k\u00A7\u00A7yyyy]"));
    lines.push_back(End());
    const ScriptRun run = harness.RunLines(lines);
    ASSERT_EQ(run.dialogs.size(), cases.size() + 1) << run.err;
    for (size_t i = 0; i < cases.size(); ++i) {
      const std::string& expected = cases[i].expected.empty() ? cases[i].text : cases[i].expected;
      EXPECT_EQ(run.dialogs[i].text, expected) << cases[i].text << " " << cases[i].pattern;
    }
    // Day and month alone are a day of this year.
    EXPECT_EQ(run.dialogs.back().text, thisYear);
  }
}

}  // namespace
}  // namespace qz::test
