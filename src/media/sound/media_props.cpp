#include "media/sound/media_props.h"

#include <cmath>
#include <optional>

#include "core/expressions/expression.h"
#include "media/media_system.h"
#include "media/sound/mixer.h"
#include "media/video/video_props.h"
#include "model/text/splitters.h"
#include "platform/text/number.h"

namespace qz {
namespace {

constexpr double kMsPerSecond = 1000.0;
constexpr double kVolumeSteps = 10.0;
constexpr double kMaxSeconds = 1e9;

struct PropertyParts {
  std::string name;
  std::string argument;
};

PropertyParts SplitProperty(const std::string& property, const std::string& arguments) {
  PropertyParts parts{arguments.empty() ? property : property + " " + arguments, {}};
  parts.argument = TakeParenArg(parts.name, false, false, true);
  return parts;
}

// An answer in thousandths (ms) or tenths as a number of the user's form; 0 for
// no answer.
std::string Scaled(const std::string& answer, double divisor) {
  const auto number = WholeNumberText(answer);
  return FormatNumber(number ? *number / divisor : 0.0);
}

bool IsSoundAlias(const std::string& alias) { return alias.starts_with("qzsound"); }

}  // namespace

std::string SubstMediaProps(const std::string& property, const std::string& arguments,
                            const std::string& alias, Mixer& mixer) {
  const PropertyParts parts = SplitProperty(property, arguments);
  const std::string& name = parts.name;
  if (auto video = ReadVideoItem(name, parts.argument)) return *video;
  if (name == "STATUS") return MciStatus("mode", alias);
  if (name == "L\xC4UFT") return MciStatus("mode", alias).starts_with("playing") ? "1" : "0";
  if (name == "POSITION") return Scaled(MciStatus("position", alias), kMsPerSecond);
  if (name == "LAUTST\xC4RKE") return Scaled(MciStatus("volume", alias), kVolumeSteps);
  if (name == "MASTERLAUTST\xC4RKE") return ReadMasterVolume(mixer, parts.argument);
  std::string answer;
  const std::string item = name == "SPIELDAUER" ? "length" : name;
  if (MciCommand("status " + alias + " " + item, answer) != 0) return {};
  return name == "SPIELDAUER" ? Scaled(answer, kMsPerSecond) : answer;
}

void SetMediaProps(const std::string& property, const std::string& arguments,
                   const std::string& value, const std::string& alias, Mixer& mixer) {
  const PropertyParts parts = SplitProperty(property, arguments);
  std::string answer;
  if (parts.name == "POSITION") {
    if (!MciAliasReady(alias)) return;
    // Whole milliseconds: a decimal mark never enters the command string.
    const double seconds = std::clamp(CalcExpr(value), 0.0, kMaxSeconds);
    const auto ms = static_cast<int64_t>(std::nearbyint(seconds * kMsPerSecond));
    if (MciCommand("seek " + alias + " to " + std::to_string(ms), answer) == 0)
      MciCommand("play " + alias, answer);
  } else if (parts.name == "LAUTST\xC4RKE") {
    const int32_t volume = RoundToInt32(CalcExpr(value)).value_or(0);
    if (!MciAliasReady(alias)) return;
    MciCommand("setaudio " + alias + " volume to " + std::to_string(int64_t{volume} * 10), answer);
  } else if (!IsSoundAlias(alias) && WriteVideoItem(parts.name, parts.argument, value)) {
    return;
  } else if (parts.name == "MASTERLAUTST\xC4RKE" && IsSoundAlias(alias)) {
    const int32_t percent = RoundToInt32(CalcExpr(value)).value_or(0);
    WriteMasterVolume(mixer, parts.argument, percent);
  }
}

}  // namespace qz
