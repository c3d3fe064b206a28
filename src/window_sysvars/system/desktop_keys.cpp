#include "window_sysvars/system/desktop_keys.h"

#include <array>
#include <cstdint>
#include <exception>

#include "core/expressions/whole_numbers.h"
#include "core/support/shared_helpers.h"
#include "display/x11/idle_time.h"
#include "display/x11/system_input.h"
#include "pictures/drawing/themed_drawing.h"
#include "platform/app/display_gate.h"
#include "platform/keyboard.h"
#include "platform/system_colors.h"
#include "sysvars/desktop_hooks.h"
#include "window_sysvars/system/hotkey_writer.h"
#include "window_sysvars/system/machine_writer.h"
#include "window_sysvars/system/system_metrics.h"
#include "windows/service/service_window.h"

namespace qz {
namespace {

using DesktopAnswer = std::string (*)(const std::string& argument);

struct DesktopEntry {
  std::string_view key;
  DesktopAnswer answer;
};

constexpr int kKeyDownValue = -32768;

// The byte of the keyboard state: 128 while the key is down, 1 while its lock is on.
std::string KeyStateByte(const std::string& argument) {
  const int32_t key = ExprInt32(argument);
  if (key < 0 || key > 255) return {};
  const int value = (IsKeyDown(key) ? 128 : 0) + (X11LockOn(key).value_or(false) ? 1 : 0);
  return std::to_string(value);
}

std::string KeyState(const std::string& argument) {
  if (argument.empty()) {
    int16_t modifiers = 0;
    return std::to_string(ScanKeys(modifiers));
  }
  const int32_t key = ExprInt32(argument);
  const bool pressed = WasKeyPressed(key);
  return std::to_string((IsKeyDown(key) ? kKeyDownValue : 0) + (pressed ? 1 : 0));
}

// The character a key types without modifiers, as the keyboard's US layout has
// it; 0 for a key that types none.
int KeyCharacter(int32_t key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return key;
  if (key >= 96 && key <= 105) return '0' + (key - 96);
  switch (key) {
    case 8:
    case 9:
    case 13:
    case 27:
    case 32:
      return key;
    case 106:
      return '*';
    case 107:
      return '+';
    case 109:
      return '-';
    case 110:
      return '.';
    case 111:
      return '/';
    case 186:
      return ';';
    case 187:
      return '=';
    case 188:
      return ',';
    case 189:
      return '-';
    case 190:
      return '.';
    case 191:
      return '/';
    case 192:
      return '`';
    case 219:
      return '[';
    case 220:
      return '\\';
    case 221:
      return ']';
    case 222:
      return '\'';
    default:
      return 0;
  }
}

std::string KeyAscii(const std::string& argument) {
  int32_t key = 0;
  if (argument.empty()) {
    int16_t modifiers = 0;
    key = ScanKeys(modifiers);
  } else {
    key = ExprInt32(argument);
  }
  return std::to_string(KeyCharacter(key) & 0xFF);
}

constexpr std::array kDesktopKeys = {
    DesktopEntry{"FARBE",
                 [](const std::string& a) { return std::to_string(GetSysColor(ExprInt32(a))); }},
    DesktopEntry{
        "METRIK",
        [](const std::string& a) { return std::to_string(GetSystemMetrics(ExprInt32(a))); }},
    DesktopEntry{"THEMENAKTIV",
                 [](const std::string&) { return std::string(ThemesEnabled() ? "1" : "0"); }},
    DesktopEntry{"LETZTEPOWERMELDUNG",
                 [](const std::string&) { return std::to_string(ServiceWindow().gLastPowerMsg); }},
    DesktopEntry{"VISTA.AEROAKTIV",
                 [](const std::string&) { return std::string(X11CompositorActive() ? "1" : "0"); }},
    DesktopEntry{"TASTENSTATUS", KeyStateByte},
    DesktopEntry{"TASTE", KeyState},
    DesktopEntry{"TASTEASCII", KeyAscii},
};

bool WriteDesktopKey(const std::string& key, const std::string& id, const std::string& value) {
  if (key != "HOTKEY") return SetMachineProps(key, value);
  SetSystemHotkey(id, value);
  return true;
}

}  // namespace

std::optional<std::string> SubstDesktopKey(std::string_view key, const std::string& argument) {
  if (key == "LEERLAUFZEIT") {
    NeedDisplay();
    return std::to_string(GetIdleTime());
  }
  for (const DesktopEntry& entry : kDesktopKeys) {
    if (entry.key != key) continue;
    // The desktop's keys are the display's.
    NeedDisplay();
    try {
      return entry.answer(argument);
    } catch (const std::exception&) {
      // An argument that is no number ends the key without a result.
      return std::string();
    }
  }
  return std::nullopt;
}

void RegisterSystemDesktopKeys() {
  SysVarDesktopHooks().readSystemKey = SubstDesktopKey;
  SysVarDesktopHooks().writeSystemKey = WriteDesktopKey;
  RegisterMachineWriter();
}

}  // namespace qz
