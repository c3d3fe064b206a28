#pragma once
// The working values of one window command: what the options leave for the
// finishing steps. None of them outlives the command; what stays is written to
// the window itself.
#include <cstdint>
#include <optional>
#include <string>

#include "windows/forms/state/form_state.h"
#include "windows/forms/state/form_style.h"

namespace qz {

// The outer rectangle the command will give the window, in millimetres of the
// screen.
struct HeldRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// Which of X, Y, W and H came so far.
namespace given {
inline constexpr int kX = 1;
inline constexpr int kY = 2;
inline constexpr int kW = 4;
inline constexpr int kH = 8;
}  // namespace given

enum class ShowMode { kPlain, kFocus, kModal };

enum class BackgroundMode { kNone, kGradient, kTiled, kGradientOther, kStretched };

// The frame parts that every window command rebuilds: title bar with its line
// and dialog frame, sizing frame, minimise and maximise boxes (not the system
// menu).
inline constexpr uint32_t kFrameMask = 0xC70000;

struct WindowRequest {
  HeldRect held;
  uint32_t frameWord = forms::style::kCaption;
  int given = 0;
  bool isNew = false;
  bool absolute = false;  // "8": negative X and Y are screen coordinates
  bool visible = true;
  int16_t stateRequest = forms::winstate::kNormal;
  bool close = false;
  ShowMode showMode = ShowMode::kPlain;
  BackgroundMode background = BackgroundMode::kNone;
  int32_t shapeColor = -1;
  std::optional<std::string> icon;  // none: no "I" came
  std::string owner;
  bool child = false;
  std::optional<std::string> propertyList;
};

}  // namespace qz
