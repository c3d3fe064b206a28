// Dates in real runs under German rules: the short date of the keywords, the
// named formats and the version box has four year digits, and a date written
// that way and read back keeps its century.
#include <gtest/gtest.h>

#include <QDate>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

class GermanDates : public ::testing::Test {
 protected:
  GermanDates() { harness_.SetEnvironment("LC_ALL", "de_DE.UTF-8"); }

  ScriptHarness harness_;
};

TEST_F(GermanDates, TheShortDateHasFourYearDigits) {
  const std::string before = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
  const ScriptRun run = harness_.RunLines({
      Assign("d", "45000,75"),
      Show("[APPDATUM]"),
      Show("[d\u00A7Short Date]"),
      Show("[d\u00A7ddddd]"),
      Show("[d\u00A7c]"),
      Show("[d\u00A7General Date]"),
      Show("[DATUM]"),
      End(),
  });
  const std::string after = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
  const std::vector<std::string> expected = {
      "15.08.2010", "15.03.2023", "15.03.2023", "15.03.2023 18:00:00", "15.03.2023 18:00:00",
  };
  ASSERT_EQ(run.dialogs.size(), expected.size() + 1) << run.err;
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(run.dialogs[i].text, expected[i]);
  const std::string today = run.dialogs.back().text;
  EXPECT_TRUE(today == before || today == after) << today;
}

TEST_F(GermanDates, ADateWrittenAndReadBackKeepsItsCentury) {
  const ScriptRun run = harness_.RunLines({
      Assign("d", "7306"),  // 1 January 1920
      Assign("text", "[d\u00A7Short Date]"),
      Calculate("zurueck", "DAT([text])"),
      Show("[text] [zurueck]"),
      End(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "01.01.1920 7306");
}

TEST_F(GermanDates, TheVersionBoxDatesTheBuildWithFourYearDigits) {
  const ScriptRun run = harness_.Run({"/V"});
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  const std::string& text = run.dialogs[0].text;
  EXPECT_EQ(text.substr(text.rfind(' ') + 1), "15.08.2010") << text;
}

}  // namespace
}  // namespace qz::test
