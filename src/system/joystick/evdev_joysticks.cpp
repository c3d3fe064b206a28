#include "system/joystick/evdev_joysticks.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/text/text.h"
#include "system/drives/device_roots.h"
#include "system/joystick/joystick_scaling.h"

namespace qz {
namespace {

constexpr size_t kEvdevNameChars = 31;
constexpr int kFirstJoystickButton = BTN_JOYSTICK;  // joystick and gamepad buttons
constexpr int kLastJoystickButton = BTN_THUMBR;

using KeyBits = std::bitset<KEY_CNT>;
using AbsBits = std::bitset<ABS_CNT>;

struct EventDevice {
  int number = 0;
  std::string name;
  KeyBits keys;
  AbsBits axes;
};

std::string SysAttributeText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string text(4096, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(file.gcount()));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// A sysfs capability mask: hexadecimal words of the machine's long, the highest
// first.
template <size_t Bits>
std::bitset<Bits> CapabilityBits(const std::string& path) {
  std::istringstream words(SysAttributeText(path));
  std::vector<std::string> hex;
  for (std::string word; words >> word;) hex.push_back(word);
  std::bitset<Bits> bits;
  constexpr size_t kWordBits = sizeof(long) * 8;
  for (size_t w = 0; w < hex.size(); ++w) {
    unsigned long long value = 0;
    const std::string& word = hex[hex.size() - 1 - w];
    if (std::from_chars(word.data(), word.data() + word.size(), value, 16).ec != std::errc())
      continue;
    for (size_t b = 0; b < kWordBits && w * kWordBits + b < Bits; ++b) {
      if ((value >> b) & 1u) bits.set(w * kWordBits + b);
    }
  }
  return bits;
}

bool IsJoystickDevice(const EventDevice& device) {
  if (!device.axes.test(ABS_X)) return false;
  for (int code = kFirstJoystickButton; code <= kLastJoystickButton; ++code) {
    if (device.keys.test(static_cast<size_t>(code))) return true;
  }
  return false;
}

std::vector<EventDevice> JoystickDevices() {
  const std::string folder = DeviceTrees().sys + "/class/input";
  std::vector<EventDevice> devices;
  DIR* entries = opendir(folder.c_str());
  if (!entries) return devices;
  while (const dirent* entry = readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with("event")) continue;
    EventDevice device;
    const std::string_view digits = name.substr(5);
    if (digits.empty() ||
        std::from_chars(digits.data(), digits.data() + digits.size(), device.number).ptr !=
            digits.data() + digits.size()) {
      continue;
    }
    const std::string base = folder + "/" + std::string(name) + "/device/";
    device.keys = CapabilityBits<KEY_CNT>(base + "capabilities/key");
    device.axes = CapabilityBits<ABS_CNT>(base + "capabilities/abs");
    device.name = SysAttributeText(base + "name");
    if (IsJoystickDevice(device)) devices.push_back(std::move(device));
  }
  closedir(entries);
  std::sort(devices.begin(), devices.end(),
            [](const EventDevice& a, const EventDevice& b) { return a.number < b.number; });
  if (devices.size() > static_cast<size_t>(kMaxJoysticks)) devices.resize(kMaxJoysticks);
  return devices;
}

// The code of each of the six axes, or -1 when the device lacks it.
std::array<int, 6> JoystickAxisCodes(const AbsBits& axes) {
  const auto either = [&axes](int first, int second) {
    return axes.test(static_cast<size_t>(first))    ? first
           : axes.test(static_cast<size_t>(second)) ? second
                                                    : -1;
  };
  return {either(ABS_X, ABS_X),       either(ABS_Y, ABS_Y),   either(ABS_Z, ABS_THROTTLE),
          either(ABS_RZ, ABS_RUDDER), either(ABS_RX, ABS_RX), either(ABS_RY, ABS_RY)};
}

std::vector<int> JoystickButtonCodes(const KeyBits& keys) {
  std::vector<int> codes;
  for (size_t code = BTN_MISC;
       code < keys.size() && codes.size() < static_cast<size_t>(kMaxJoystickButtons); ++code) {
    if (keys.test(code)) codes.push_back(static_cast<int>(code));
  }
  return codes;
}

// The hat's direction on -1..1 by where the value lies in its range.
int32_t HatDirection(const input_absinfo& info) {
  const int64_t twiceValue = 2 * static_cast<int64_t>(info.value);
  const int64_t twiceCentre = static_cast<int64_t>(info.minimum) + info.maximum;
  return (twiceValue > twiceCentre) - (twiceValue < twiceCentre);
}

void ReadJoystickPositions(int fd, const EventDevice& device, JoystickReading& stick) {
  const std::array<int, 6> codes = JoystickAxisCodes(device.axes);
  for (int index = 0; index < 6; ++index) {
    input_absinfo info{};
    if (codes[static_cast<size_t>(index)] < 0 ||
        ioctl(fd, EVIOCGABS(codes[static_cast<size_t>(index)]), &info) != 0) {
      continue;
    }
    AxisOf(stick, index) = ScaleAxis(info.value, info.minimum, info.maximum);
  }
  input_absinfo hatX{}, hatY{};
  if (device.axes.test(ABS_HAT0X) && device.axes.test(ABS_HAT0Y) &&
      ioctl(fd, EVIOCGABS(ABS_HAT0X), &hatX) == 0 && ioctl(fd, EVIOCGABS(ABS_HAT0Y), &hatY) == 0) {
    stick.pov = PovOfHat(HatDirection(hatX), HatDirection(hatY));
  }
  std::array<unsigned char, (KEY_CNT + 7) / 8> held{};
  if (ioctl(fd, EVIOCGKEY(held.size()), held.data()) < 0) return;
  const std::vector<int> buttons = JoystickButtonCodes(device.keys);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const auto code = static_cast<size_t>(buttons[i]);
    if (held[code / 8] & (1u << (code % 8))) stick.pressed |= uint32_t{1} << i;
  }
}

}  // namespace

int32_t EvdevJoysticks::Count() { return static_cast<int32_t>(JoystickDevices().size()); }

std::optional<JoystickReading> EvdevJoysticks::Read(int32_t number) {
  const std::vector<EventDevice> devices = JoystickDevices();
  if (number < 1 || number > static_cast<int32_t>(devices.size())) return std::nullopt;
  const EventDevice& device = devices[static_cast<size_t>(number - 1)];
  JoystickReading stick;
  stick.name = Utf8ToAnsi(device.name).substr(0, kEvdevNameChars);
  stick.buttons = static_cast<int32_t>(JoystickButtonCodes(device.keys).size());
  const std::array<int, 6> codes = JoystickAxisCodes(device.axes);
  stick.axes = static_cast<int32_t>(
      std::count_if(codes.begin(), codes.end(), [](int code) { return code >= 0; }));
  const std::string path = DeviceTrees().dev + "/input/event" + std::to_string(device.number);
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    stick.pov = 0;  // a device that cannot be read reads 0 throughout
    return stick;
  }
  ReadJoystickPositions(fd, device, stick);
  close(fd);
  return stick;
}

}  // namespace qz
