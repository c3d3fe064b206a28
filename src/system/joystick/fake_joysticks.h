#pragma once
// The joysticks of a text file, for machines without any: one block of lines per
// joystick, blocks separated by a blank line.
//   name=Gamepad            its name (UTF-8)
//   buttons=12              its number of buttons (0..32)
//   pressed=1,3             the buttons held, 1-based
//   X=0..255:128            an axis (X Y Z R U V) in the device's own terms:
//                           minimum..maximum:value, scaled as a device's would be
//   hat=1,-1                the hat switch: x -1..1 (left..right), y -1..1 (up..down)
// Lines that do not read so are left out; at most 16 joysticks count.
#include <string>
#include <string_view>
#include <vector>

#include "system/joystick/joystick_backend.h"

namespace qz {

std::vector<JoystickReading> ParseFakeJoysticks(std::string_view text);

// Reads the file at every call; a missing file has no joysticks.
class FakeJoysticks : public JoystickBackend {
 public:
  explicit FakeJoysticks(std::string path) : path_(std::move(path)) {}
  int32_t Count() override;
  std::optional<JoystickReading> Read(int32_t number) override;

 private:
  std::vector<JoystickReading> Load() const;
  std::string path_;
};

}  // namespace qz
