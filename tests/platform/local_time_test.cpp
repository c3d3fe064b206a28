// Local time and UTC under the rules of Berlin: each conversion takes the offset
// in force at its own moment, around both changes of the clock.
#include "platform/local_time.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "support/time_zone.h"

namespace qz {
namespace {

// Seconds since 1970 of a wall-clock moment read as if it were UTC.
int64_t Seconds(int year, int month, int day, int hour, int minute) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc())
      .toSecsSinceEpoch();
}

TEST(LocalTime, ConvertsWithTheOffsetInForceAtTheMoment) {
  test::PinnedTimeZone berlin("Europe/Berlin");
  struct Case {
    int64_t local;
    int64_t utc;
  };
  const Case cases[] = {
      {Seconds(2021, 1, 15, 12, 0), Seconds(2021, 1, 15, 11, 0)},  // winter
      {Seconds(2021, 7, 15, 12, 0), Seconds(2021, 7, 15, 10, 0)},  // summer
      {Seconds(2021, 3, 28, 1, 59), Seconds(2021, 3, 28, 0, 59)},  // before the change
      {Seconds(2021, 3, 28, 3, 0), Seconds(2021, 3, 28, 1, 0)},    // after it
      {Seconds(2021, 10, 31, 3, 0), Seconds(2021, 10, 31, 2, 0)},  // after the change back
      {Seconds(1950, 1, 1, 0, 0), Seconds(1949, 12, 31, 23, 0)},   // long before 1970
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalToUtc(c.local), c.utc) << c.local;
    EXPECT_EQ(UtcToLocal(c.utc), c.local) << c.utc;
  }
}

TEST(LocalTime, ASkippedTimeTakesTheOffsetBeforeTheChangeARepeatedOneTheEarlierMoment) {
  test::PinnedTimeZone berlin("Europe/Berlin");
  EXPECT_EQ(LocalToUtc(Seconds(2021, 3, 28, 2, 30)), Seconds(2021, 3, 28, 1, 30));
  EXPECT_EQ(LocalToUtc(Seconds(2021, 10, 31, 2, 30)), Seconds(2021, 10, 31, 0, 30));
  EXPECT_EQ(UtcToLocal(Seconds(2021, 10, 31, 0, 30)), Seconds(2021, 10, 31, 2, 30));
  EXPECT_EQ(UtcToLocal(Seconds(2021, 10, 31, 1, 30)), Seconds(2021, 10, 31, 2, 30));
}

TEST(LocalTime, FollowsTheZoneOfTheMoment) {
  test::PinnedTimeZone tokyo("Asia/Tokyo");
  EXPECT_EQ(UtcOffsetAt(Seconds(2021, 7, 15, 0, 0)), 9 * 3600);
  test::PinnedTimeZone utc("UTC");
  EXPECT_EQ(UtcOffsetAt(Seconds(2021, 7, 15, 0, 0)), 0);
}

}  // namespace
}  // namespace qz
