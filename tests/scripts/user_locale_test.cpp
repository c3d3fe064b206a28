// Numbers and dates in real runs under the user's locale: a locale that names no
// language (none set, "C", "C.UTF-8", "POSIX", a name nobody knows) gives the
// German formats; one that names a language keeps its own, installed or not.
#include <gtest/gtest.h>

#include <QDate>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

struct LocaleCase {
  const char* lcAll;
  const char* lang;
  const char* dateFormat;  // today's date as QDate writes it
  std::string number;      // 1234567,891 written "#,##0.00"
  std::string sum;         // 1234567,891 / 1000000 + 1 written "0.00"
  std::string versionDate;
};

// Sets only LC_ALL and LANG of the locale variables for the runs to come (an
// empty one counts as unset, as for the C library).
void PinLocale(ScriptHarness& harness, const LocaleCase& locale) {
  for (const char* name : {"LC_NUMERIC", "LC_TIME", "LC_MONETARY", "LC_MESSAGES", "LANGUAGE"}) {
    harness.SetEnvironment(name, "");
  }
  harness.SetEnvironment("LC_ALL", locale.lcAll);
  harness.SetEnvironment("LANG", locale.lang);
}

TEST(UserLocale, NumbersAndDatesFollowTheLocaleAndGermanWithoutALanguage) {
  const std::vector<LocaleCase> cases = {
      {"", "", "dd.MM.yyyy", "1.234.567,89", "2,23", "15.08.2010"},
      {"", "C", "dd.MM.yyyy", "1.234.567,89", "2,23", "15.08.2010"},
      {"C.UTF-8", "en_US.UTF-8", "dd.MM.yyyy", "1.234.567,89", "2,23", "15.08.2010"},
      {"", "POSIX", "dd.MM.yyyy", "1.234.567,89", "2,23", "15.08.2010"},
      {"", "xx_YY.UTF-8", "dd.MM.yyyy", "1.234.567,89", "2,23", "15.08.2010"},
      {"", "de_DE.UTF-8", "dd.MM.yyyy", "1.234.567,89", "2,23", "15.08.2010"},
      {"", "en_US.UTF-8", "M/d/yyyy", "1,234,567.89", "2.23", "8/15/2010"},
  };
  for (const LocaleCase& locale : cases) {
    SCOPED_TRACE(std::string("LC_ALL=") + locale.lcAll + " LANG=" + locale.lang);
    ScriptHarness harness;
    PinLocale(harness, locale);
    const std::string before = QDate::currentDate().toString(locale.dateFormat).toStdString();
    const ScriptRun run = harness.RunLines({
        Assign("x", "1234567,891"),
        Calculate("y", "[x] / 1000000 + 1"),
        Show("[DATUM]"),
        Show("[x\u00A7#,##0.00]"),
        Show("[y\u00A70.00]"),
        End(),
    });
    const std::string after = QDate::currentDate().toString(locale.dateFormat).toStdString();
    ASSERT_EQ(run.dialogs.size(), 3u) << run.err;
    EXPECT_TRUE(run.dialogs[0].text == before || run.dialogs[0].text == after)
        << run.dialogs[0].text;
    EXPECT_EQ(run.dialogs[1].text, locale.number);
    EXPECT_EQ(run.dialogs[2].text, locale.sum);
    EXPECT_EQ(run.err, "");

    const ScriptRun box = harness.Run({"/V"});
    ASSERT_EQ(box.dialogs.size(), 1u) << box.err;
    const std::string& text = box.dialogs[0].text;
    EXPECT_EQ(text.substr(text.rfind(' ') + 1), locale.versionDate) << text;
  }
}

}  // namespace
}  // namespace qz::test
