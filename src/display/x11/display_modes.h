#pragma once
// Display devices and their modes through the X server's RandR extension. Device
// d (from 1) is the d-th output that drives a CRTC; its modes are the modes the
// output lists, the refresh rate of each computed from its dot clock, and a
// depth of 24 reported as 32 bits per pixel. A change is tested against the
// output's own modes and the screen's depth before it is applied, and the modes
// in force before the first change are kept so that they can be restored.
//
// Without X11 or RandR there are no devices, and every change fails.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qz {

struct DisplayMode {
  int32_t width = 0;
  int32_t height = 0;
  int16_t bits = 0;
  int32_t frequency = 0;

  bool operator==(const DisplayMode&) const = default;
};

// "width;height;bits;frequency".
std::string DisplayModeText(const DisplayMode& mode);

struct DisplayDevice {
  std::string name;
  DisplayMode current;
};

// The device d (from 1); nothing when there is none.
std::optional<DisplayDevice> GetDisplayDevice(int32_t device);
// The modes device d offers, in the server's order; empty when there is none.
std::vector<DisplayMode> GetDisplayModes(int32_t device);

enum class ModeChange { kDone, kNotAvailable, kNotSwitched };
// Tests the mode on device d and, when it is available, switches to it.
ModeChange ChangeDisplayMode(int32_t device, const DisplayMode& mode);
// Puts back every mode that was in force before the first change.
void RestoreDisplayModes();

}  // namespace qz
