// The system's interval text: the classes that are not zero, the significant
// digits counted across them, the milliseconds rounded to seconds.
#include "system/time_interval.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(TimeInterval, WritesTheClassesWithTheirSignificantDigits) {
  struct Case {
    uint32_t milliseconds;
    int32_t digits;
    const char* text;
  };
  const Case cases[] = {
      {34000, 3, " 34 Sek."},
      {34000, 1, " 34 Sek."},
      {74000, 3, " 1 Min. 14 Sek."},
      {74000, 1, " 1 Min. 10 Sek."},
      {3725000, 0, " 1 Std. 2 Min. 5 Sek."},  // below 1: three pairs
      {3725000, -4, " 1 Std. 2 Min. 5 Sek."},
      {3725000, 1, " 1 Std. 2 Min."},  // two digits: hours and minutes
      {36000000, 1, " 10 Std."},
      {123456000, 1, " 34 Std."},  // 34:17:36, two digits
      {123456000, 2, " 34 Std. 17 Min."},
      {3600000, 3, " 1 Std. 0 Sek."},  // the seconds always, the minutes when set
      {0, 3, " 0 Sek."},
      {499, 3, " 0 Sek."},
      {500, 3, " 1 Sek."},
      {4294967295u, 100, " 1193 Std. 2 Min. 47 Sek."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatTimeInterval(c.milliseconds, c.digits), c.text)
        << c.milliseconds << " / " << c.digits;
  }
}

}  // namespace
}  // namespace qz
