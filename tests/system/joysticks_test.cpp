// Joysticks: the scaling of axes and the hat, the fake backend's file and the
// JOYSTICK reader on it, the event-device backend on a fixture /sys (no device
// node: it counts and reads 0), without any joystick, and on a gamepad made
// through uinput where the machine lets the test make one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "core/run/dispatch.h"
#include "platform/runtime.h"
#include "support/temp_home.h"
#include "support/temp_tree.h"
#include "system/drives/device_roots.h"
#include "system/joystick/evdev_joysticks.h"
#include "system/joystick/fake_joysticks.h"
#include "system/joystick/joystick_scaling.h"
#include "sysvars/devices/joystick_category.h"

namespace qz {
namespace {

using test::EnvScope;
using test::TempTree;

TEST(JoystickScaling, AxesOnTheFullRange) {
  struct AxisCase {
    int64_t value, minimum, maximum;
    int32_t scaled;
  };
  for (const AxisCase& c : {AxisCase{0, 0, 255, 0},
                            {255, 0, 255, 65535},
                            {128, 0, 255, 32896},
                            {-32768, -32768, 32767, 0},
                            {0, -32768, 32767, 32768},
                            {32767, -32768, 32767, 65535},
                            {300, 0, 255, 65535},
                            {-1, 0, 255, 0},
                            {5, 5, 5, 0},
                            {1, 2, 1, 0},
                            {1, 0, 2, 32768},
                            {INT32_MIN, INT32_MIN, INT32_MAX, 0}}) {
    EXPECT_EQ(ScaleAxis(c.value, c.minimum, c.maximum), c.scaled)
        << c.value << " in " << c.minimum << ".." << c.maximum;
  }
}

TEST(JoystickScaling, HatDirections) {
  struct HatCase {
    int32_t x, y, pov;
  };
  for (const HatCase& c : {HatCase{0, 0, 65535},
                           {0, -1, 0},
                           {1, -1, 4500},
                           {1, 0, 9000},
                           {1, 1, 13500},
                           {0, 1, 18000},
                           {-1, 1, 22500},
                           {-1, 0, 27000},
                           {-1, -1, 31500},
                           {7, -9, 4500}}) {
    EXPECT_EQ(PovOfHat(c.x, c.y), c.pov) << c.x << "," << c.y;
  }
}

TEST(FakeJoysticks, ReadsBlocksAndLeavesGarbageOut) {
  const std::vector<JoystickReading> sticks = ParseFakeJoysticks(
      "name=Gamepad \xC3\xA4\r\n"
      "buttons=12\n"
      "pressed=1,3,40,x,0\n"
      "X=0..255:255\n"
      "Y=-100..100:0\n"
      "Y=broken\n"
      "Q=0..1:1\n"
      "hat=1,-1\n"
      "nonsense\n"
      "\n\n"
      "name=Zweiter mit einem sehr langen Namen ohne Ende\n"
      "buttons=99\n"
      "R=10..20:15\n"
      "hat=2,0\n");
  ASSERT_EQ(sticks.size(), 2u);
  EXPECT_EQ(sticks[0].name, "Gamepad \xE4");
  EXPECT_EQ(sticks[0].buttons, 12);
  EXPECT_EQ(sticks[0].pressed, 5u);
  EXPECT_EQ(sticks[0].axes, 2);
  EXPECT_EQ(sticks[0].x, 65535);
  EXPECT_EQ(sticks[0].y, 32768);
  EXPECT_EQ(sticks[0].pov, 4500);
  EXPECT_EQ(sticks[1].name, "Zweiter mit einem sehr langen N");
  EXPECT_EQ(sticks[1].buttons, 32);
  EXPECT_EQ(sticks[1].axes, 1);
  EXPECT_EQ(sticks[1].r, 32768);
  EXPECT_EQ(sticks[1].pov, 65535) << "a hat outside -1..1 is left out";
  std::string many;
  for (int i = 0; i < 20; ++i) many += "name=s" + std::to_string(i) + "\n\n";
  EXPECT_EQ(ParseFakeJoysticks(many).size(), 16u);
  EXPECT_TRUE(ParseFakeJoysticks("").empty());
  EXPECT_TRUE(ParseFakeJoysticks("\n \n\t\n").empty());
}

class JoystickReader : public ::testing::Test {
 protected:
  std::string Read(const std::string& property, const std::string& args = {}) {
    CategoryQuery query;
    query.category = "JOYSTICK";
    query.property = property;
    query.args = args;
    query.preset = "JOYSTICK." + property;
    return SubstJoystickProps(query);
  }
  void Write(const std::string& text) { tree_.Write("sticks.txt", text); }

  Runtime runtime_;
  ScopedRuntime scope_{runtime_};
  TempTree tree_;
  EnvScope fake_{"QUAZOR_JOYSTICK_FAKE", tree_.Path("sticks.txt")};
};

TEST_F(JoystickReader, PropertiesOfTheChosenJoystick) {
  Write(
      "name=Eins\nbuttons=4\npressed=1,3\nX=0..255:0\nY=0..255:255\nZ=0..1023:512\nR=-10..10:0\n"
      "U=0..2:1\nV=0..4:1\nhat=-1,0\n\n"
      "name=Zwei\nbuttons=2\npressed=2\nX=0..255:255\n");
  struct ReaderCase {
    const char* property;
    const char* args;
    const char* value;
  };
  const ReaderCase cases[] = {
      {"ANZAHL", "", "2"},
      {"NAME", "", "Eins"},
      {"NAME", "1", "Eins"},
      {"NAME", "2", "Zwei"},
      {"NAME", "0", "Eins"},
      {"NAME", "17", "Eins"},
      {"NAME", "abc", "Eins"},
      {"NAME", "2.5", "Zwei"},
      {"NAME", "1.5", "Zwei"},
      {"NAME", " 2", "Zwei"},
      {"NAME", "-2", "Eins"},
      {"NAME", "1e9", "Eins"},
      {"BUTTONANZAHL", "", "4"},
      {"ACHSEN", "", "6"},
      {"ACHSEN", "2", "1"},
      {"X", "", "0"},
      {"Y", "", "65535"},
      {"Z", "", "32800"},
      {"R", "", "32768"},
      {"U", "", "32768"},
      {"V", "", "16384"},
      {"X", "2", "65535"},
      {"POV", "", "27000"},
      {"POV", "2", "65535"},
      {"BUTTONS", "", "5"},
      {"BUTTONS", "2", "2"},
      // Joystick 3 is not there: nothing but zeros. Numbers above 16 are 1.
      {"NAME", "3", ""},
      {"X", "3", "0"},
      {"POV", "3", "0"},
      {"BUTTONS", "16", "0"},
      {"ACHSEN", "16", "0"},
      // An unknown property keeps the preset.
      {"GRIFF", "1", "JOYSTICK.GRIFF"},
  };
  for (const ReaderCase& c : cases) {
    EXPECT_EQ(Read(c.property, c.args), c.value) << c.property << " " << c.args;
  }
}

TEST_F(JoystickReader, EveryReferenceReadsAnew) {
  Write("name=Pad\nX=0..100:0\n");
  EXPECT_EQ(Read("X"), "0");
  Write("name=Pad\nX=0..100:100\n");
  EXPECT_EQ(Read("X"), "65535");
  std::remove(tree_.Path("sticks.txt").c_str());
  EXPECT_EQ(Read("ANZAHL"), "0");
  EXPECT_EQ(Read("X"), "0");
  EXPECT_EQ(Read("NAME"), "");
}

TEST_F(JoystickReader, GarbageFileDoesNoHarm) {
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 37) % 256);
  Write(garbage +
        "\nX=1..0:5\nX=..:\nhat=,\npressed=,,,\nbuttons=-4\nY=9999999999999999999..1:0\n");
  EXPECT_NO_THROW(Read("X"));
  EXPECT_NO_THROW(Read("BUTTONS"));
  EXPECT_NO_THROW(Read("ANZAHL"));
}

// The event-device backend on a fixture /sys.
class EvdevFixture : public ::testing::Test {
 protected:
  EvdevFixture() { DeviceTrees() = {tree_.Path("proc"), tree_.Path("sys"), tree_.Path("dev"), {}}; }
  void Device(int number, const std::string& name, const std::string& abs, const std::string& key) {
    const std::string base = "sys/class/input/event" + std::to_string(number) + "/device/";
    tree_.Write(base + "name", name + "\n");
    tree_.Write(base + "capabilities/abs", abs + "\n");
    tree_.Write(base + "capabilities/key", key + "\n");
  }

  Runtime runtime_;
  ScopedRuntime scope_{runtime_};
  TempTree tree_;
};

TEST_F(EvdevFixture, NoJoystick) {
  EvdevJoysticks sticks;
  EXPECT_EQ(sticks.Count(), 0);
  EXPECT_FALSE(sticks.Read(1));
  Device(0, "Tastatur", "0", "1000000 0 0 0 0 fffffffffffffffe");  // keys, no axes
  Device(1, "Maus", "3", "1f0000 0 0 0 0");                        // axes, mouse buttons
  EXPECT_EQ(sticks.Count(), 0);
}

TEST_F(EvdevFixture, JoysticksByEventNumberReadZeroWhenClosed) {
  // Gamepad buttons 0x130..0x13d, axes X, Y, RZ, THROTTLE and the hat.
  Device(12, "Pad Zwei", "30063", "3fff000000000000 0 0 0 0");
  Device(3, "Stick Eins", "3", "ffff00000000 0 0 0 0");  // joystick buttons 0x120..0x12f
  Device(7, "Maus", "3", "1f0000 0 0 0 0");
  tree_.Write("sys/class/input/mouse0/device/name", "nicht");
  EvdevJoysticks sticks;
  ASSERT_EQ(sticks.Count(), 2);
  const std::optional<JoystickReading> first = sticks.Read(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "Stick Eins");
  EXPECT_EQ(first->buttons, 16);
  EXPECT_EQ(first->axes, 2);
  const std::optional<JoystickReading> second = sticks.Read(2);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->name, "Pad Zwei");
  EXPECT_EQ(second->buttons, 14);
  EXPECT_EQ(second->axes, 4);  // X, Y, Z from THROTTLE, R from RZ
  EXPECT_EQ(second->x, 0);
  EXPECT_EQ(second->pov, 0);
  EXPECT_EQ(second->pressed, 0u);
  EXPECT_FALSE(sticks.Read(3));
}

// A gamepad made through uinput, read through the real devices.
TEST(UinputGamepad, ReadsAxesHatAndButtons) {
  const int fd = open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) GTEST_SKIP() << "/dev/uinput cannot be opened";
  Runtime runtime;
  ScopedRuntime scope(runtime);
  ioctl(fd, UI_SET_EVBIT, EV_KEY);
  ioctl(fd, UI_SET_EVBIT, EV_ABS);
  for (int code = BTN_SOUTH; code <= BTN_SOUTH + 3; ++code) ioctl(fd, UI_SET_KEYBIT, code);
  uinput_abs_setup axes[] = {{ABS_X, {64, 0, 255, 0, 0, 0}},
                             {ABS_Y, {-32768, -32768, 32767, 0, 0, 0}},
                             {ABS_HAT0X, {1, -1, 1, 0, 0, 0}},
                             {ABS_HAT0Y, {1, -1, 1, 0, 0, 0}}};
  for (uinput_abs_setup& axis : axes) {
    ioctl(fd, UI_SET_ABSBIT, axis.code);
    ioctl(fd, UI_ABS_SETUP, &axis);
  }
  uinput_setup setup{};
  setup.id.bustype = BUS_USB;
  std::strcpy(setup.name, "Quazor Testpad");
  ASSERT_EQ(ioctl(fd, UI_DEV_SETUP, &setup), 0);
  ASSERT_EQ(ioctl(fd, UI_DEV_CREATE), 0);
  const auto sendEvent = [fd](int type, int code, int value) {
    input_event event{};
    event.type = static_cast<uint16_t>(type);
    event.code = static_cast<uint16_t>(code);
    event.value = value;
    return write(fd, &event, sizeof event) == sizeof event;
  };
  sendEvent(EV_KEY, BTN_SOUTH + 2, 1);
  sendEvent(EV_SYN, SYN_REPORT, 0);
  std::optional<JoystickReading> pad;
  EvdevJoysticks sticks;
  for (int attempt = 0; attempt < 100 && !pad; ++attempt) {
    for (int number = 1; number <= sticks.Count(); ++number) {
      std::optional<JoystickReading> stick = sticks.Read(number);
      if (stick && stick->name == "Quazor Testpad" && stick->pressed) pad = stick;
    }
    if (!pad) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ioctl(fd, UI_DEV_DESTROY);
  close(fd);
  ASSERT_TRUE(pad) << "the gamepad did not appear";
  EXPECT_EQ(pad->buttons, 4);
  EXPECT_EQ(pad->axes, 2);
  EXPECT_EQ(pad->x, 16448);
  EXPECT_EQ(pad->y, 0);
  EXPECT_EQ(pad->pov, 13500);
  EXPECT_EQ(pad->pressed, 4u);
}

}  // namespace
}  // namespace qz
