#include "media/sound/mixer.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "core/expressions/expression.h"
#include "platform/text/number.h"

namespace qz {
namespace {

constexpr std::array<int32_t, 6> kLineComponentTypes = {4, 0x1003, 0x1002, 2, 7, 0x1004};

int32_t WholeOf(const std::string& part) {
  if (part.empty()) return 0;
  return RoundToInt32(CalcExpr(part)).value_or(0);
}

class FakeMixer final : public Mixer {
 public:
  explicit FakeMixer(MixerRange range) : range_(range) {}
  std::optional<MixerRange> Range(const MixerLine& line) override {
    if (line.device != 0) return std::nullopt;
    return range_;
  }
  std::optional<int64_t> Get(const MixerLine& line) override {
    if (line.device != 0) return std::nullopt;
    const auto found = values_.find(line.componentType);
    return found == values_.end() ? range_.min : found->second;
  }
  bool Set(const MixerLine& line, int64_t value) override {
    if (line.device != 0) return false;
    values_[line.componentType] = std::clamp(value, range_.min, range_.max);
    return true;
  }

 private:
  MixerRange range_;
  std::map<int32_t, int64_t> values_;
};

}  // namespace

MixerLine ParseMixerLine(const std::string& argument) {
  const size_t split = argument.find_first_of(",;");
  const std::string code = argument.substr(0, split);
  const std::string device = split == std::string::npos ? std::string() : argument.substr(split + 1);
  MixerLine line;
  line.device = WholeOf(device);
  const int32_t value = WholeOf(code);
  if (value >= 0 && value < static_cast<int32_t>(kLineComponentTypes.size())) {
    line.componentType = kLineComponentTypes[static_cast<size_t>(value)];
  } else {
    line.componentType = value == std::numeric_limits<int32_t>::min() ? value : std::abs(value);
  }
  return line;
}

std::optional<int32_t> MixerPercent(int64_t value, const MixerRange& range) {
  if (range.max == range.min) return std::nullopt;
  const double share = static_cast<double>(value - range.min) /
                       static_cast<double>(range.max - range.min);
  return static_cast<int32_t>(std::nearbyint(share * 100.0));
}

int64_t MixerValue(int32_t percent, const MixerRange& range) {
  const int32_t clipped = std::clamp(percent, 0, 100);
  return static_cast<int64_t>(std::nearbyint(
      static_cast<double>(range.min) +
      clipped * static_cast<double>(range.max - range.min) / 100.0));
}

std::string ReadMasterVolume(Mixer& mixer, const std::string& argument) {
  const MixerLine line = ParseMixerLine(argument);
  const auto range = mixer.Range(line);
  if (!range) return {};
  const auto value = mixer.Get(line);
  if (!value) return {};
  const auto percent = MixerPercent(*value, *range);
  return percent ? std::to_string(*percent) : std::string();
}

void WriteMasterVolume(Mixer& mixer, const std::string& argument, int32_t percent) {
  const MixerLine line = ParseMixerLine(argument);
  if (const auto range = mixer.Range(line)) mixer.Set(line, MixerValue(percent, *range));
}

std::unique_ptr<Mixer> MakeFakeMixer(MixerRange range) { return std::make_unique<FakeMixer>(range); }

std::unique_ptr<Mixer> MakeMixer() {
  if (qEnvironmentVariable("QUAZOR_MEDIA") == QLatin1String("fake"))
    return MakeFakeMixer({0, 65535});
  return MakeAlsaMixer();
}

}  // namespace qz
