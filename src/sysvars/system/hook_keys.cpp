#include "sysvars/system/hook_keys.h"

#include <array>
#include <cstdint>

#include "system/hooks/input_hooks.h"

namespace qz {
namespace {

using HookField = std::string (*)(const InputHookState& hooks);

struct HookKeyRow {
  std::string_view key;
  HookField value;
};

template <class Number>
std::string HookDecimal(Number value) {
  return std::to_string(value);
}

std::string KeyCharacter(const InputHookState& hooks) {
  const char character = VirtualKeyChar(hooks.gKeyHookEvent.vkCode);
  return character == 0 ? std::string() : std::string(1, character);
}

// The high word as a signed number: mouseData ÷ 65536, truncated toward zero.
std::string MouseValue(const InputHookState& hooks) {
  return HookDecimal(static_cast<int32_t>(hooks.gMouseHookEvent.mouseData) / 65536);
}

constexpr std::array kHookKeyRows = {
    HookKeyRow{"TASTE.ZEICHEN", KeyCharacter},
    HookKeyRow{"TASTE.CODE",
               [](const InputHookState& h) { return HookDecimal(h.gKeyHookEvent.vkCode); }},
    HookKeyRow{"TASTE.SCANCODE",
               [](const InputHookState& h) { return HookDecimal(h.gKeyHookEvent.scanCode); }},
    HookKeyRow{"TASTE.ZEIT",
               [](const InputHookState& h) { return HookDecimal(h.gKeyHookEvent.time); }},
    HookKeyRow{"TASTE.FLAGS",
               [](const InputHookState& h) { return HookDecimal(h.gKeyHookEvent.flags); }},
    HookKeyRow{"MAUS.EREIGNIS",
               [](const InputHookState& h) { return HookDecimal(h.gMouseHookMsg); }},
    HookKeyRow{"MAUS.WERT", MouseValue},
    HookKeyRow{"MAUS.ZEIT",
               [](const InputHookState& h) { return HookDecimal(h.gMouseHookEvent.time); }},
    HookKeyRow{"MAUS.X", [](const InputHookState& h) { return HookDecimal(h.gMouseHookEvent.x); }},
    HookKeyRow{"MAUS.Y", [](const InputHookState& h) { return HookDecimal(h.gMouseHookEvent.y); }},
    HookKeyRow{"MAUS.FLAGS",
               [](const InputHookState& h) { return HookDecimal(h.gMouseHookEvent.flags); }},
};

}  // namespace

std::optional<std::string> HookKeyValue(std::string_view key) {
  if (!key.starts_with("TASTE.") && !key.starts_with("MAUS.")) return std::nullopt;
  for (const HookKeyRow& row : kHookKeyRows) {
    if (row.key == key) return row.value(InputHooks());
  }
  return std::string();
}

}  // namespace qz
