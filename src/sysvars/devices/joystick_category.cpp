#include "sysvars/devices/joystick_category.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/text/number.h"
#include "system/joystick/joystick_backend.h"

namespace qz {
namespace {

constexpr std::string_view kAxisProperties = "XYZRUV";

int32_t JoystickNumber(const std::string& argument) {
  const std::optional<int32_t> number = RoundToInt32(StrToNumber(argument));
  return number && *number >= 1 && *number <= kMaxJoysticks ? *number : 1;
}

std::optional<std::string> JoystickReadingText(std::string_view property, JoystickReading stick) {
  if (property == "NAME") return stick.name;
  if (property == "BUTTONANZAHL") return std::to_string(stick.buttons);
  if (property == "ACHSEN") return std::to_string(stick.axes);
  if (property == "POV") return std::to_string(stick.pov);
  if (property == "BUTTONS") return std::to_string(stick.pressed);
  if (property.size() == 1 && kAxisProperties.find(property[0]) != std::string_view::npos) {
    return std::to_string(AxisOf(stick, static_cast<int>(kAxisProperties.find(property[0]))));
  }
  return std::nullopt;
}

bool IsJoystickProperty(std::string_view property) {
  return JoystickReadingText(property, JoystickReading{}).has_value();
}

}  // namespace

std::string SubstJoystickProps(CategoryQuery& query) {
  const std::string& property = query.property;
  if (property == "ANZAHL") return std::to_string(MakeJoystickBackend()->Count());
  if (!IsJoystickProperty(property)) return query.preset;
  const std::optional<JoystickReading> stick =
      MakeJoystickBackend()->Read(JoystickNumber(query.args));
  if (!stick) return property == "NAME" ? std::string() : "0";
  return *JoystickReadingText(property, *stick);
}

}  // namespace qz
