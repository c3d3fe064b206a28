// The monitor numbering over a fake list of monitors: the count with and without
// the probe, the primary monitor, the monitor at a point, the virtual screen,
// the one-entry record that asks the system once for two properties in a row.
#include "display/screens/monitors.h"

#include <gtest/gtest.h>

#include <vector>

namespace qz::test {
namespace {

MonitorRecord Monitor(std::string name, QRect rect, int32_t flags, int32_t bits = 32) {
  return {std::move(name), rect, rect.adjusted(0, 0, 0, -40), flags, bits};
}

class Monitors : public ::testing::Test {
 protected:
  void Use(std::vector<MonitorRecord> monitors) {
    SetMonitorSource([this, monitors] {
      ++reads_;
      return monitors;
    });
  }
  ~Monitors() override { SetMonitorSource(nullptr); }
  int reads_ = 0;
};

struct CountCase {
  std::vector<MonitorRecord> monitors;
  int16_t probed, all, primary;
  int32_t virtualWidth, virtualHeight;
};

TEST_F(Monitors, CountPrimaryAndVirtualScreen) {
  const std::vector<CountCase> cases = {
      {{}, 0, 1, 0, 0, 0},
      {{Monitor("A", {0, 0, 1024, 768}, 1)}, 1, 2, 1, 1024, 768},
      {{Monitor("A", {0, 0, 1280, 1024}, 1), Monitor("B", {1280, 0, 800, 600}, 0)},
       2,
       3,
       1,
       2080,
       1024},
      {{Monitor("A", {0, 0, 800, 600}, 1), Monitor("B", {-640, 100, 640, 480}, 0)},
       2,
       3,
       1,
       1440,
       600},
  };
  for (const CountCase& c : cases) {
    Use(c.monitors);
    EXPECT_EQ(GetMonitorCount(true), c.probed) << c.monitors.size();
    EXPECT_EQ(GetMonitorCount(false), c.all) << c.monitors.size();
    EXPECT_EQ(GetPrimaryMonitor(), c.primary) << c.monitors.size();
    EXPECT_EQ(GetVirtualScreenWidth(), c.virtualWidth) << c.monitors.size();
    EXPECT_EQ(GetVirtualScreenHeight(), c.virtualHeight) << c.monitors.size();
  }
}

TEST_F(Monitors, PerMonitorValuesAndNumbersWithoutAMonitor) {
  Use({Monitor("DP-1", {0, 0, 1280, 1024}, 1), Monitor("HDMI-1", {1280, 200, 800, 600}, 0)});
  struct Case {
    int32_t n;
    std::string name;
    int32_t left, top, width, height, workHeight, flags;
  };
  const std::vector<Case> cases = {
      {1, "DP-1", 0, 0, 1280, 1024, 984, 1},
      {2, "HDMI-1", 1280, 200, 800, 600, 560, 0},
      {0, "", 0, 0, 0, 0, 0, 0},
      {-1, "", 0, 0, 0, 0, 0, 0},
      {3, "", 0, 0, 0, 0, 0, 0},
      {99, "", 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetMonitorDeviceName(c.n), c.name) << c.n;
    EXPECT_EQ(GetMonitorLeft(c.n), c.left) << c.n;
    EXPECT_EQ(GetMonitorTop(c.n), c.top) << c.n;
    EXPECT_EQ(GetMonitorWidth(c.n), c.width) << c.n;
    EXPECT_EQ(GetMonitorHeight(c.n), c.height) << c.n;
    EXPECT_EQ(GetMonitorWorkWidth(c.n), c.width) << c.n;
    EXPECT_EQ(GetMonitorWorkHeight(c.n), c.workHeight) << c.n;
    EXPECT_EQ(GetMonitorFlags(c.n), c.flags) << c.n;
  }
}

TEST_F(Monitors, MonitorAtPoint) {
  Use({Monitor("A", {0, 0, 1280, 1024}, 1), Monitor("B", {1280, 0, 800, 600}, 0)});
  struct Case {
    int32_t x, y, monitor;
  };
  const std::vector<Case> cases = {{0, 0, 1},    {1279, 1023, 1}, {1280, 0, 2}, {2079, 599, 2},
                                   {2080, 0, 0}, {1500, 700, 0},  {-1, 0, 0},   {0, -1, 0}};
  for (const Case& c : cases) EXPECT_EQ(MonitorAtPoint(c.x, c.y), c.monitor) << c.x << "," << c.y;
}

TEST_F(Monitors, SameFormatWhenAllDepthsAgree) {
  Use({Monitor("A", {0, 0, 800, 600}, 1, 32), Monitor("B", {800, 0, 800, 600}, 0, 32)});
  EXPECT_TRUE(IsSameDisplayFormat());
  Use({Monitor("A", {0, 0, 800, 600}, 1, 32), Monitor("B", {800, 0, 800, 600}, 0, 16)});
  EXPECT_FALSE(IsSameDisplayFormat());
}

TEST_F(Monitors, TwoPropertiesInARowAskTheSystemOnceAndAChangeIsSeen) {
  Use({Monitor("A", {0, 0, 800, 600}, 1)});
  EXPECT_EQ(GetMonitorWidth(1), 800);
  EXPECT_EQ(GetMonitorHeight(1), 600);
  EXPECT_EQ(reads_, 1);
  ForgetMonitorInfo();
  EXPECT_EQ(GetMonitorWidth(1), 800);
  EXPECT_EQ(reads_, 2);
}

}  // namespace
}  // namespace qz::test
