// The program chooses its default locale (German where the user's names no
// language) only when something first reads it, so a start that formats
// nothing never reads Qt's locale tables. A script whose very first line reads
// the locale must see what it sees when the locale was chosen before: each row
// runs once as written and once behind two lines that make the application at
// once (which makes the choice), under several user locales, and both runs
// must show the same boxes, trace, exit code and error output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/first_need.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

struct UserSettings {
  const char* what;
  std::vector<std::pair<std::string, std::string>> environment;
  // The decimal mark numbers are written with under these settings.
  char decimal;
};

struct Row {
  const char* what;
  std::vector<std::string> lines;
};

ScriptRun RunUnder(const UserSettings& settings, const std::vector<std::string>& first,
                   const std::vector<std::string>& lines) {
  ScriptHarness harness;
  for (const auto& [name, value] : settings.environment) harness.SetEnvironment(name, value);
  std::vector<std::string> script = first;
  script.insert(script.end(), lines.begin(), lines.end());
  return harness.RunLines(script);
}

TEST(LocaleOnFirstNeed, AScriptThatReadsTheLocaleFirstSeesTheSameAsWhenItWasChosenAtStart) {
  const std::vector<UserSettings> settings = {
      {"no language", {{"LC_ALL", "C.UTF-8"}}, ','},
      {"English", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, '.'},
      {"Swiss German", {{"LC_ALL", "de_CH.UTF-8"}}, '.'},
      {"English dates only", {{"LC_ALL", ""}, {"LANG", "C"}, {"LC_TIME", "en_GB.UTF-8"}}, '.'},
  };
  const std::vector<Row> rows = {
      {"a number written", {Calculate("a", "1/3"), Trace("[a]"), ShowTraceAndEnd()}},
      {"a number read",
       {Assign("n", "1.234,5"), Calculate("c", "[n]+0,25"), Trace("[c]"), ShowTraceAndEnd()}},
      {"a pattern with group marks",
       {Assign("n", "1234567"), Trace("[n\u00A7#,##0.00]"), ShowTraceAndEnd()}},
      {"currency", {Assign("n", "1234"), Trace("[n\u00A7Currency]"), ShowTraceAndEnd()}},
      {"truth words", {Assign("x", "1"), Trace("[x\u00A7True/False]"), ShowTraceAndEnd()}},
      {"day and month names",
       {Assign("d", "17.12.2026 11:30:05"), Trace("[d\u00A7\u00A7dddd, d. mmmm yyyy ampm]"),
        ShowTraceAndEnd()}},
      {"the short date",
       {Assign("d", "17.12.2026"), Trace("[d\u00A7\u00A7ddddd]"), ShowTraceAndEnd()}},
      {"weeks from the first day of the week",
       {Trace("[Qz.DATUM.DIFFERENZ 01.01.2023;24.12.2023;ww]"), ShowTraceAndEnd()}},
      {"a date read by its month's name",
       {Trace("[Qz.DATUM.DIFFERENZ 17. Dezember 2026;17. December 2026;d]"), ShowTraceAndEnd()}},
  };
  for (const UserSettings& user : settings) {
    SCOPED_TRACE(user.what);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      const ScriptRun first = RunUnder(user, {}, row.lines);
      EXPECT_EQ(Seen(first), Seen(RunUnder(user, MakeTheApplicationFirst(), row.lines)));
    }
    // The choice itself: German marks only where the user's locale names no language.
    const ScriptRun third = RunUnder(user, {}, rows.front().lines);
    EXPECT_EQ(ShownTrace(third).substr(0, 5), std::string("0") + user.decimal + "333")
        << Seen(third);
  }
}

}  // namespace
}  // namespace qz::test
