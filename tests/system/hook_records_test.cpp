// Recorded X events become the records of the keyboard and mouse hooks: key
// presses give the virtual key, the scan code and the Alt flag, releases
// nothing; each button gives its mouse message, the wheel one message with its
// delta in mouseData's high word; the installed hooks fill the records that the
// SYSTEM keys TASTE.* and MAUS.* read.
#include "system/hooks/hook_records.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "core/calls/label_timer.h"
#include "platform/runtime.h"
#include "platform/x11/recorded_input.h"
#include "support/event_pump.h"
#include "support/label_fixture.h"
#include "system/hooks/input_hooks.h"
#include "sysvars/system/hook_keys.h"

namespace qz::test {
namespace {

constexpr int kKeyPress = 2;
constexpr int kKeyRelease = 3;
constexpr int kButtonPress = 4;
constexpr int kButtonRelease = 5;

RecordedInput Key(int type, uint32_t keycode, uint32_t keysym, uint32_t time = 1000) {
  return RecordedInput{type, keycode, time, 0, 0, keysym};
}

RecordedInput Button(int type, uint32_t button, int32_t x = 10, int32_t y = 20) {
  return RecordedInput{type, button, 2000, x, y, 0};
}

TEST(HookRecords, KeyPressesGiveRecordsReleasesNone) {
  const struct {
    RecordedInput input;
    bool altDown;
    bool recorded;
    uint32_t vkCode;
    uint32_t scanCode;
    uint32_t flags;
  } cases[] = {
      {Key(kKeyPress, 71, XK_F5), false, true, 116, 63, 0},
      {Key(kKeyPress, 38, XK_a), false, true, 65, 30, 0},
      {Key(kKeyPress, 38, XK_a), true, true, 65, 30, 0x20},
      {Key(kKeyPress, 64, XK_Alt_L), true, true, 164, 56, 0x20},
      {Key(kKeyPress, 50, XK_Shift_L), false, true, 160, 42, 0},
      {Key(kKeyPress, 19, XK_0), false, true, 48, 11, 0},
      {Key(kKeyPress, 90, XK_KP_0), false, true, 96, 82, 0},
      {Key(kKeyPress, 107, XK_Print), false, true, 44, 99, 0},
      {Key(kKeyPress, 5, 0x10FFFF), false, true, 0, 0, 0},  // no code, keycode below 8
      {Key(kKeyRelease, 71, XK_F5), false, false, 0, 0, 0},
      {Button(kButtonPress, 1), false, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto record = KeyHookRecordOf(c.input, c.altDown);
    ASSERT_EQ(record.has_value(), c.recorded) << c.input.detail;
    if (!record) continue;
    EXPECT_EQ(record->vkCode, c.vkCode) << c.input.detail;
    EXPECT_EQ(record->scanCode, c.scanCode) << c.input.detail;
    EXPECT_EQ(record->flags, c.flags) << c.input.detail;
    EXPECT_EQ(record->time, 1000u);
  }
}

TEST(HookRecords, ButtonsGiveMouseMessages) {
  const struct {
    RecordedInput input;
    int32_t message;  // 0: none
    int32_t highWord;
  } cases[] = {
      {Button(kButtonPress, 1), 513, 0},    {Button(kButtonRelease, 1), 514, 0},
      {Button(kButtonPress, 3), 516, 0},    {Button(kButtonRelease, 3), 517, 0},
      {Button(kButtonPress, 2), 519, 0},    {Button(kButtonRelease, 2), 520, 0},
      {Button(kButtonPress, 8), 523, 1},    {Button(kButtonRelease, 9), 524, 2},
      {Button(kButtonPress, 4), 522, 120},  {Button(kButtonPress, 5), 522, -120},
      {Button(kButtonPress, 6), 526, -120}, {Button(kButtonPress, 7), 526, 120},
      {Button(kButtonRelease, 4), 0, 0},    {Button(kButtonRelease, 5), 0, 0},
      {Button(kButtonPress, 10), 0, 0},     {Key(kKeyPress, 71, XK_F5), 0, 0},
  };
  for (const auto& c : cases) {
    const auto event = MouseHookEventOf(c.input);
    ASSERT_EQ(event.has_value(), c.message != 0) << c.input.type << "/" << c.input.detail;
    if (!event) continue;
    EXPECT_EQ(event->message, c.message);
    EXPECT_EQ(static_cast<int32_t>(event->record.mouseData) / 65536, c.highWord);
    EXPECT_EQ(event->record.x, 10);
    EXPECT_EQ(event->record.y, 20);
    EXPECT_EQ(event->record.time, 2000u);
  }
}

TEST(HookRecords, KeyCharacters) {
  const struct {
    uint32_t vk;
    char character;
  } cases[] = {{65, 'A'},  {90, 'Z'},   {48, '0'},  {97, '1'}, {32, ' '}, {13, '\r'},
               {186, ';'}, {222, '\''}, {107, '+'}, {116, 0},  {0, 0},    {160, 0}};
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyChar(c.vk), c.character) << c.vk;
}

class InstalledHooks : public ::testing::Test {
 protected:
  InstalledHooks() {
    InputHooks().keyboard = true;
    InputHooks().mouse = true;
  }
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(InstalledHooks, TheLastEventFillsTheSystemKeys) {
  for (const char* key : {"TASTE.CODE", "TASTE.ZEICHEN", "MAUS.EREIGNIS", "MAUS.WERT"}) {
    EXPECT_EQ(HookKeyValue(key), key == std::string("TASTE.ZEICHEN") ? "" : "0") << key;
  }
  // Alt held: the key after it carries the flag until Alt goes up.
  TakeRecordedInput(Key(kKeyPress, 64, XK_Alt_L, 5));
  TakeRecordedInput(Key(kKeyPress, 38, XK_a, 6));
  EXPECT_EQ(HookKeyValue("TASTE.FLAGS"), "32");
  TakeRecordedInput(Key(kKeyRelease, 64, XK_Alt_L, 7));
  TakeRecordedInput(Key(kKeyRelease, 38, XK_a, 8));  // releases leave the record
  EXPECT_EQ(HookKeyValue("TASTE.ZEIT"), "6");
  TakeRecordedInput(Key(kKeyPress, 38, XK_a, 9));
  TakeRecordedInput(Button(kButtonPress, 5, 640, 480));

  const struct {
    const char* key;
    std::string value;
  } cases[] = {
      {"TASTE.CODE", "65"}, {"TASTE.ZEICHEN", "A"}, {"TASTE.SCANCODE", "30"}, {"TASTE.ZEIT", "9"},
      {"TASTE.FLAGS", "0"}, {"TASTE.FOO", ""},      {"MAUS.EREIGNIS", "522"}, {"MAUS.WERT", "-120"},
      {"MAUS.X", "640"},    {"MAUS.Y", "480"},      {"MAUS.ZEIT", "2000"},    {"MAUS.FLAGS", "0"},
      {"MAUS.XYZ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HookKeyValue(c.key), c.value) << c.key;
  EXPECT_EQ(HookKeyValue("TASTE"), std::nullopt);
  EXPECT_EQ(HookKeyValue("EXITCODE"), std::nullopt);

  // Motion is not recorded; a removed hook clears its key field and takes nothing.
  TakeRecordedInput(RecordedInput{6, 0, 3000, 1, 1, 0});
  EXPECT_EQ(HookKeyValue("MAUS.ZEIT"), "2000");
  RemoveKeyboardHook();
  RemoveMouseHook();
  EXPECT_EQ(HookKeyValue("TASTE.CODE"), "0");
  EXPECT_EQ(HookKeyValue("MAUS.WERT"), "0");
  TakeRecordedInput(Key(kKeyPress, 71, XK_F5, 10));
  EXPECT_EQ(HookKeyValue("TASTE.CODE"), "0");
}

class RecordingHooks : public ::testing::Test {
 protected:
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

// Without the display part nothing can record: no hook installs, and removing one
// that never installed stops nothing.
TEST_F(RecordingHooks, WithoutTheDisplayNoHookInstalls) {
  EXPECT_FALSE(InstallKeyboardHook());
  EXPECT_FALSE(InstallMouseHook());
  EXPECT_FALSE(InputHooks().keyboard);
  EXPECT_FALSE(InputHooks().mouse);
  RemoveKeyboardHook();
  RemoveMouseHook();
}

// The hooks share one recording: it starts with the first hook, into the hooks'
// own sink, and stops when the last one goes.
TEST_F(RecordingHooks, TheHooksShareOneRecordingThatStopsWithTheLast) {
  std::vector<std::string> calls;
  RecordedInputSink sink;
  bool running = false;
  InputRecordHooks& recording = InputRecording();
  recording.start = [&](RecordedInputSink given) {
    calls.push_back("start");
    sink = std::move(given);
    running = true;
    return true;
  };
  recording.stop = [&] {
    calls.push_back("stop");
    running = false;
  };
  recording.running = [&] { return running; };

  EXPECT_TRUE(InstallKeyboardHook());
  EXPECT_TRUE(InstallMouseHook());
  ASSERT_TRUE(sink);
  sink(Key(kKeyPress, 71, XK_F5, 77));
  EXPECT_EQ(HookKeyValue("TASTE.ZEIT"), "77");
  RemoveKeyboardHook();
  EXPECT_EQ(calls, std::vector<std::string>{"start"});
  RemoveMouseHook();
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "stop"}));
}

class HookBurst : public LabelFixture {
 protected:
  HookBurst() {
    StartRun();
    AddRoutine("System_Tastendruck");
    InputHooks().keyboard = true;
  }
};

// A thousand presses at once leave one pending label with the last record: no
// queue grows, and the label runs once.
TEST_F(HookBurst, ABurstOfKeysRunsTheLabelOnceWithTheLastRecord) {
  for (uint32_t i = 1; i <= 1000; ++i) TakeRecordedInput(Key(kKeyPress, 38 + i % 10, XK_a, i));
  EXPECT_TRUE(DeferredLabelPending());
  EXPECT_EQ(LabelTimer().tag, "System_Tastendruck");
  EXPECT_EQ(HookKeyValue("TASTE.ZEIT"), "1000");
  ASSERT_TRUE(PumpUntil([this] { return !ran_.empty(); }));
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(ran_, std::vector<std::string>{"System_Tastendruck"});
  EXPECT_FALSE(DeferredLabelPending());
}

}  // namespace
}  // namespace qz::test
