#include "core/support/shared_helpers.h"

#include <algorithm>
#include <array>

#include "core/expressions/expression.h"
#include "model/script/script_line.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/keyboard.h"
#include "platform/system_colors.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr size_t kNoMatch = std::string::npos;
constexpr int32_t kNoColour = -1;
constexpr int32_t kLargestColour = 0xFFFFFF;
constexpr std::string_view kCrLf = "\r\n";

constexpr int32_t Rgb(int32_t red, int32_t green, int32_t blue) {
  return red + 256 * green + 65536 * blue;
}

// The classic 16-colour palette, by number.
constexpr std::array<int32_t, 16> kPalette = {
    Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
    Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
    Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255),
};

// The expression's value as a 32-bit whole number; 0 when it does not fit.
int32_t WholeExpr(std::string_view text) { return RoundToInt32(CalcExpr(text)).value_or(0); }

int32_t InColourRange(int32_t colour) { return colour < 0 || colour > kLargestColour ? 0 : colour; }

struct RegistryRoot {
  std::string_view prefix;
  char letter;
  int32_t key;
};

constexpr std::array<RegistryRoot, 6> kRegistryRoots = {{
    {"HCU\\", 'U', regroot::kCurrentUser},
    {"HLM\\", 'M', regroot::kLocalMachine},
    {"HKU\\", 'S', regroot::kUsers},
    {"HCC\\", 'C', regroot::kCurrentConfig},
    {"HDD\\", 'D', regroot::kDynData},
    {"HCR\\", 'R', regroot::kClassesRoot},
}};

constexpr int kFirstScanKey = 8;
constexpr int kLastScanKey = 254;

bool IsModifierKey(int virtualKey) {
  return virtualKey == vk::kShift || virtualKey == vk::kControl || virtualKey == vk::kAlt;
}

// Pattern mode of the name=value lists: the line's name is a folder that covers
// itself and everything below it.
bool PathFits(const std::string& upperText, std::string_view name) {
  std::string pattern = UpperAnsi(name);
  std::replace(pattern.begin(), pattern.end(), '\\', '/');
  AddBackslash(pattern) += '*';
  std::string path = upperText;
  std::replace(path.begin(), path.end(), '\\', '/');
  return LikeMatch(path, pattern);
}

bool NameFits(const std::string& upperText, std::string_view name) {
  return LikeMatch(upperText + "=", UpperAnsi(name) + "=");
}

}  // namespace

int32_t ParseColor(std::string_view colourText, bool allowNone) {
  if (colourText.starts_with('$')) return InColourRange(WholeExpr(colourText.substr(1)));
  if (colourText.starts_with('W') || colourText.starts_with('w')) {
    return InColourRange(GetSysColor(WholeExpr(colourText.substr(1))));
  }
  if (allowNone && colourText == "-1") return kNoColour;
  const int32_t number = WholeExpr(colourText);
  return number < 0 || number >= static_cast<int32_t>(kPalette.size()) ? kPalette[0]
                                                                       : kPalette[number];
}

std::string FormatTextValues(std::string_view templateText,
                             const std::vector<std::string>& values) {
  std::string result;
  // A placeholder the templates do not use gets the text inserted last.
  std::string lastInserted;
  size_t position = 0;
  for (size_t percent = templateText.find('%'); percent != kNoMatch;
       percent = templateText.find('%', position)) {
    result.append(templateText.substr(position, percent - position));
    position = percent;
    if (templateText.substr(percent, 2) == "%%") {
      result += '%';
      position = percent + 2;
      continue;
    }
    if (percent + 2 >= templateText.size() || templateText[percent + 2] != '%') break;
    const char key = templateText[percent + 1];
    if (key >= '1' && key <= '9') {
      const size_t index = static_cast<size_t>(key - '1');
      if (index >= values.size()) RaiseError(err::kSubscript);
      lastInserted = values[index];
    } else if (key == 'C' || key == 'c') {
      lastInserted = kCrLf;
    }
    result += lastInserted;
    position = percent + 3;
  }
  result.append(templateText.substr(position));
  return result;
}

std::string VersionToText(int32_t version) {
  if (version == 0) return "-";
  std::string text = std::to_string(version / 1000000) + "." +
                     std::to_string(version / 10000 % 100) + "." +
                     std::to_string(version / 100 % 100);
  if (version % 100 != 0) text += "." + std::to_string(version % 100);
  return text;
}

int32_t GetRegRoot(std::string& rootLetter, std::string& key) {
  std::replace(key.begin(), key.end(), '/', '\\');
  for (const RegistryRoot& root : kRegistryRoots) {
    if (key.size() >= root.prefix.size() &&
        EqualsNoCase(std::string_view(key).substr(0, root.prefix.size()), root.prefix)) {
      rootLetter = std::string(1, root.letter);
      key.erase(0, root.prefix.size());
      break;
    }
  }
  for (const RegistryRoot& root : kRegistryRoots) {
    if (EqualsNoCase(rootLetter, std::string_view(&root.letter, 1))) return root.key;
  }
  return regroot::kClassesRoot;
}

int16_t ScanKeys(int16_t& modifiers) {
  for (int virtualKey = kFirstScanKey; virtualKey <= kLastScanKey; ++virtualKey) {
    if (!IsKeyDown(virtualKey)) continue;
    if (!IsModifierKey(virtualKey)) return static_cast<int16_t>(virtualKey);
    modifiers = static_cast<int16_t>(modifiers | virtualKey);
  }
  return 0;
}

int32_t GetModifierKeys() {
  return (IsKeyDown(vk::kShift) ? 1 : 0) + (IsKeyDown(vk::kControl) ? 2 : 0) +
         (IsKeyDown(vk::kAlt) ? 4 : 0);
}

void CloneScriptLine(const clScriptLine& source, std::unique_ptr<clScriptLine>& target,
                     bool createNew) {
  if (createNew || !target) target = std::make_unique<clScriptLine>();
  target->Serialized(source.Serialized());
}

WindowRect ClientRectInWindow(const WindowGeometry& geometry) {
  const int64_t windowWidth = int64_t{geometry.window.right} - geometry.window.left;
  const int64_t windowHeight = int64_t{geometry.window.bottom} - geometry.window.top;
  const int64_t border =
      RoundToInt32(static_cast<double>(windowWidth - geometry.clientWidth) / 2).value_or(0);
  const int64_t bottom = windowHeight - border;
  const auto clamp = [](int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
  };
  return {clamp(border), clamp(bottom - geometry.clientHeight),
          clamp(border + geometry.clientWidth), clamp(bottom)};
}

WindowRect GetClientRectInWindow(int64_t window) {
  const std::optional<WindowGeometry> geometry = Windows().GetWindowGeometry(window);
  return geometry ? ClientRectInWindow(*geometry) : WindowRect{};
}

int32_t FindNameValue(std::string_view list, int32_t startIndex, std::string_view text,
                      std::string& value, bool pathMode) {
  const std::string upperText = UpperAnsi(text);
  const bool everyLine = text == "*";
  size_t lineStart = 0;
  for (int32_t index = 0; lineStart <= list.size() && !list.empty(); ++index) {
    size_t lineEnd = list.find(kCrLf, lineStart);
    if (lineEnd == kNoMatch) lineEnd = list.size();
    const std::string_view line = list.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + kCrLf.size();
    const size_t equals = line.find('=');
    if (index <= startIndex || equals == kNoMatch) continue;
    const std::string_view name = line.substr(0, equals);
    if (everyLine || (pathMode ? PathFits(upperText, name) : NameFits(upperText, name))) {
      value = line.substr(equals + 1);
      return index;
    }
  }
  return 0;
}

bool AddNameValue(std::string& list, std::string_view name, std::string_view value) {
  if (name.empty() || value.empty()) return false;
  const std::string line = std::string(name) + "=" + std::string(value) + std::string(kCrLf);
  if (UpperAnsi(list).find(UpperAnsi(std::string(kCrLf) + line)) != kNoMatch) return false;
  if (list.empty()) list = kCrLf;
  list += line;
  return true;
}

bool DisableNameValue(std::string& list, std::string_view value) {
  if (value == "*") {
    list.clear();
    return true;
  }
  // Searched in an upper-cased copy; marking changes no position.
  const std::string upperList = UpperAnsi(list);
  const std::string pattern = "=" + UpperAnsi(value);
  bool disabled = false;
  for (size_t found = upperList.find(pattern); found != kNoMatch;
       found = upperList.find(pattern, found + 1)) {
    if (found + 1 < list.size()) list[found + 1] = '#';
    disabled = true;
  }
  return disabled;
}

}  // namespace qz
