#pragma once
// The joysticks a script reads, numbered from 1 as scripts count them. The
// values are read anew at every call; nothing is kept. The real backend reads the
// kernel's event devices; QUAZOR_JOYSTICK_FAKE=<file> puts a fake in its place
// that reads the joysticks from that file at every call (fake_joysticks.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qz {

inline constexpr int32_t kMaxJoysticks = 16;
inline constexpr int32_t kMaxJoystickButtons = 32;
inline constexpr int32_t kPovCentred = 65535;

struct JoystickReading {
  std::string name;  // Windows-1252, at most 31 characters
  int32_t buttons = 0;
  int32_t axes = 0;  // how many of the six axes the joystick has
  // 0..65535 on each axis; 0 for an axis it does not have.
  int32_t x = 0, y = 0, z = 0, r = 0, u = 0, v = 0;
  int32_t pov = kPovCentred;  // hundredths of a degree, clockwise from up
  uint32_t pressed = 0;       // bit 0 = button 1
};

// The axis at its place in X Y Z R U V (0..5).
int32_t& AxisOf(JoystickReading& stick, int index);

class JoystickBackend {
 public:
  virtual ~JoystickBackend() = default;
  virtual int32_t Count() = 0;
  // Nothing for a number without a joystick. A joystick that cannot be read
  // gives its name and counts with every position 0.
  virtual std::optional<JoystickReading> Read(int32_t number) = 0;
};

// The backend the environment chooses, made for one reference.
std::unique_ptr<JoystickBackend> MakeJoystickBackend();

}  // namespace qz
