#include "sysvars/data/array_keys.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/expressions/expression.h"
#include "model/text/splitters.h"
#include "model/variables/array_variable.h"
#include "platform/files/paths.h"
#include "platform/text/number.h"
#include "reader/file_search.h"
#include "system/files/file_io.h"

namespace qz {
namespace {

// The largest array file that is loaded: one value of the longest length the form
// holds, with room to spare.
constexpr size_t kMaxArrayFileBytes = 512 * 1024 * 1024;
constexpr mode_t kArrayFileMode = 0666;  // less the umask, as editors make files

// What a key or a deletion's value means: a position (a number other than 0; it
// may lie outside the array), or else a key (0, or no expression at all).
struct KeyTarget {
  bool isPosition = false;
  int64_t position = 0;
};

// Beyond 32 bits the number is no position in any array.
KeyTarget TargetOfWhole(int64_t whole) {
  if (whole < INT32_MIN || whole > INT32_MAX) return {true, 0};
  return {whole != 0, whole};
}

KeyTarget TargetOf(std::string_view text) {
  // A key of digits, as a loop's counter gives it, is the whole number they
  // write, as the evaluator reads it.
  if (const std::optional<double> digits = WholeNumberText(text)) {
    return TargetOfWhole(static_cast<int64_t>(*digits));
  }
  const std::optional<double> value = TryCalcExpr(text);
  if (!value) return {};
  const std::optional<int32_t> rounded = RoundToInt32(*value);
  return rounded ? TargetOfWhole(*rounded) : KeyTarget{true, 0};
}

std::string ReadEntry(const clVariablen& array, std::string_view key) {
  const KeyTarget target = TargetOf(key);
  if (!target.isPosition) return array.GetValue(key);
  const clVariablen::Entry* entry = array.At(target.position);
  return entry ? entry->Value : std::string();
}

std::string KeyAtPosition(const clVariablen& array, const std::string& argument, bool query) {
  const double value = query ? TryCalcExpr(argument).value_or(0) : CalcExpr(argument);
  return array.VarName(RoundToInt32(value).value_or(0));
}

// "key=value" items; an item without "=" continues the value of the key before it.
void StoreProperties(clVariablen& array, const std::string& list) {
  std::optional<std::string> lastKey;
  for (std::string& item : SplitList(list)) {
    const size_t equals = item.find('=');
    if (equals != std::string::npos) {
      lastKey = item.substr(0, equals);
      array.SetValue(*lastKey, item.substr(equals + 1));
    } else if (lastKey) {
      array.SetValue(*lastKey, array.GetValue(*lastKey) + "\r\n" + item);
    }
  }
}

void DeleteEntry(clVariablen& array, const std::string& value) {
  if (value.empty()) return;
  const KeyTarget target = TargetOf(value);
  if (!target.isPosition) {
    array.DeleteValue(value);
  } else if (target.position != 0) {
    array.DeleteAt(static_cast<int32_t>(target.position));
  }
}

void SaveArray(const clVariablen& array, const std::string& path) {
  const std::string text = array.Serialized() + "\r\n";
  const std::optional<std::string> native = MapPath(path);
  if (native) ReplaceFile(*native, text, kArrayFileMode);
}

void LoadArray(clVariablen& array, const std::string& name) {
  const std::optional<std::string> native = MapPath(FindFilePath(name));
  if (!native) return;
  std::string text;
  if (ReadFileBounded(*native, kMaxArrayFileBytes, text) == ReadStatus::kOk) {
    array.Serialized(text);
  }
}

}  // namespace

std::string GetArrayVar(const clVariablen& array, std::string_view given, bool query) {
  if (!given.starts_with('_')) return ReadEntry(array, given);
  std::string Key(given);
  const std::string argument = TakeParenArg(Key);
  if (Key == "_ANZAHL") return std::to_string(array.ArrayCount());
  if (Key == "_LISTE" || Key == "_EIGENSCHAFTEN") return array.List();
  if (Key == "_SERIALISIERT") return array.Serialized();
  if (Key == "_VARIABLE") return KeyAtPosition(array, argument, query);
  return {};
}

void SetArrayVar(clVariablen& array, const std::string& Key, const std::string& Value) {
  if (!Key.starts_with('_')) {
    array.SetValue(Key, Value);
  } else if (Key == "_SERIALISIERT") {
    array.Serialized(Value);
  } else if (Key == "_EIGENSCHAFTEN") {
    StoreProperties(array, Value);
  } else if (Key == "_L\xD6SCHEN") {
    DeleteEntry(array, Value);
  } else if (Key == "_SPEICHERN") {
    SaveArray(array, Value);
  } else if (Key == "_LADEN") {
    LoadArray(array, Value);
  }
}

}  // namespace qz
