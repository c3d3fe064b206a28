#include "system/joystick/fake_joysticks.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <fstream>
#include <optional>

#include "platform/text/text.h"
#include "system/joystick/joystick_scaling.h"

namespace qz {
namespace {

constexpr size_t kMaxFakeFileBytes = 1 << 16;
constexpr size_t kFakeNameChars = 31;

std::optional<int64_t> FakeWholeNumber(std::string_view text) {
  text = TrimBlanks(text, " \t");
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "<minimum>..<maximum>:<value>" scaled; nothing when it does not read so.
std::optional<int32_t> FakeAxisValue(std::string_view text) {
  const size_t dots = text.find("..");
  const size_t colon = text.find(':');
  if (dots == std::string_view::npos || colon == std::string_view::npos || colon < dots)
    return std::nullopt;
  const auto minimum = FakeWholeNumber(text.substr(0, dots));
  const auto maximum = FakeWholeNumber(text.substr(dots + 2, colon - dots - 2));
  const auto value = FakeWholeNumber(text.substr(colon + 1));
  if (!minimum || !maximum || !value) return std::nullopt;
  return ScaleAxis(*value, *minimum, *maximum);
}

// The axis a key names, as its place in "XYZRUV".
std::optional<int> FakeAxisIndex(std::string_view key) {
  constexpr std::string_view kAxisLetters = "XYZRUV";
  if (key.size() != 1 || kAxisLetters.find(key[0]) == std::string_view::npos) return std::nullopt;
  return static_cast<int>(kAxisLetters.find(key[0]));
}

uint32_t FakePressedBits(std::string_view list) {
  uint32_t bits = 0;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const std::optional<int64_t> button = FakeWholeNumber(list.substr(0, comma));
    if (button && *button >= 1 && *button <= kMaxJoystickButtons)
      bits |= uint32_t{1} << (*button - 1);
    list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
  }
  return bits;
}

void ReadFakeHat(JoystickReading& stick, std::string_view value) {
  const size_t comma = value.find(',');
  if (comma == std::string_view::npos) return;
  const auto x = FakeWholeNumber(value.substr(0, comma));
  const auto y = FakeWholeNumber(value.substr(comma + 1));
  if (x && y && *x >= -1 && *x <= 1 && *y >= -1 && *y <= 1) {
    stick.pov = PovOfHat(static_cast<int32_t>(*x), static_cast<int32_t>(*y));
  }
}

// One "key=value" line into the joystick; seen tells which axes it has so far.
void ReadFakeLine(JoystickReading& stick, unsigned& seenAxes, std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = TrimBlanks(line.substr(0, equals), " \t");
  const std::string_view value = line.substr(equals + 1);
  if (key == "name") {
    stick.name = Utf8ToAnsi(value).substr(0, kFakeNameChars);
  } else if (key == "buttons") {
    const std::optional<int64_t> count = FakeWholeNumber(value);
    if (count && *count >= 0)
      stick.buttons = static_cast<int32_t>(std::min<int64_t>(*count, kMaxJoystickButtons));
  } else if (key == "pressed") {
    stick.pressed = FakePressedBits(value);
  } else if (key == "hat") {
    ReadFakeHat(stick, value);
  } else if (const std::optional<int> axis = FakeAxisIndex(key)) {
    if (const std::optional<int32_t> scaled = FakeAxisValue(value)) {
      AxisOf(stick, *axis) = *scaled;
      seenAxes |= 1u << *axis;
    }
  }
}

}  // namespace

std::vector<JoystickReading> ParseFakeJoysticks(std::string_view text) {
  std::vector<JoystickReading> sticks;
  // A plain value and a flag rather than std::optional: GCC 12 warns wrongly
  // about the optional's string members when the parser is inlined.
  JoystickReading current;
  bool open = false;
  unsigned seenAxes = 0;
  const auto finish = [&] {
    if (open && sticks.size() < static_cast<size_t>(kMaxJoysticks)) {
      current.axes = std::popcount(seenAxes);
      sticks.push_back(std::move(current));
    }
    current = JoystickReading{};
    open = false;
    seenAxes = 0;
  };
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (TrimBlanks(line, " \t").empty()) {
      finish();
      continue;
    }
    open = true;
    ReadFakeLine(current, seenAxes, line);
  }
  finish();
  return sticks;
}

std::vector<JoystickReading> FakeJoysticks::Load() const {
  std::ifstream file(path_, std::ios::binary);
  if (!file) return {};
  std::string text(kMaxFakeFileBytes, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(file.gcount()));
  return ParseFakeJoysticks(text);
}

int32_t FakeJoysticks::Count() { return static_cast<int32_t>(Load().size()); }

std::optional<JoystickReading> FakeJoysticks::Read(int32_t number) {
  std::vector<JoystickReading> sticks = Load();
  if (number < 1 || number > static_cast<int32_t>(sticks.size())) return std::nullopt;
  return std::move(sticks[static_cast<size_t>(number - 1)]);
}

}  // namespace qz
