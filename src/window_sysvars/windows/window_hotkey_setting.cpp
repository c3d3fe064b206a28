#include "window_sysvars/windows/window_hotkey_setting.h"

#include <optional>

#include "core/expressions/expression.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "windows/view/view_hotkey.h"

namespace qz {
namespace {

int32_t WindowHotkeyNumber(const std::string& text) {
  const std::optional<int32_t> number = RoundToInt32(CalcExpr(text));
  if (!number) RaiseError(err::kOverflow);
  return *number;
}

}  // namespace

void WriteWindowHotkey(F_View& view, const std::string& value) {
  std::string keyText;
  std::string modifierText;
  std::string rest = "~~";
  std::string unused;
  SplitParams(value, keyText, modifierText, rest, unused, true);
  const int32_t key = WindowHotkeyNumber(keyText);
  const int32_t modifiers = WindowHotkeyNumber(modifierText);
  SetWindowHotkey(view, key, modifiers);
}

}  // namespace qz
