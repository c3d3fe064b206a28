#include "window_sysvars/system/hotkey_writer.h"

#include <map>
#include <optional>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/service/service_window.h"

namespace qz {
namespace {

void RemoveHotkeyById(std::map<std::string, clHotkey>& hotkeys, const std::string& id) {
  for (auto entry = hotkeys.begin(); entry != hotkeys.end(); ++entry) {
    if (!EqualsNoCase(entry->second.ID, id)) continue;
    hotkeys.erase(entry);  // the object's end releases its grab
    return;
  }
}

// A key or modifier beyond 16 bits makes the assignment do nothing more.
std::optional<int16_t> HotkeyNumber(const std::string& text) {
  return RoundToInt16(CalcExpr(text));
}

}  // namespace

void SetSystemHotkey(const std::string& id, const std::string& value) {
  F_WSSonst& service = ServiceWindow();
  if (!service.iAtoms) service.iAtoms.emplace();
  RemoveHotkeyById(*service.iAtoms, id);
  if (StrToNumber(value) == 0) return;
  std::string keyText;
  std::string modifierText;
  std::string rest = "~~";
  std::string unused;
  SplitParams(value, keyText, modifierText, rest, unused, true);
  const std::optional<int16_t> key = HotkeyNumber(keyText);
  const std::optional<int16_t> modifier = HotkeyNumber(modifierText);
  if (!key || !modifier) return;
  clHotkey hotkey;
  hotkey.ID = id;
  hotkey.Key = *key;
  hotkey.Modifier = *modifier;
  const int32_t atom = hotkey.SetHK();
  if (atom != 0) {
    service.iAtoms->insert_or_assign(HotkeyKey(atom), std::move(hotkey));
    return;
  }
  ReportScriptError(
      "Der Hotkey " + std::to_string(hotkey.Key) + " konnte nicht im System registriert werden",
      "Hotkey-Fehler");
}

}  // namespace qz
