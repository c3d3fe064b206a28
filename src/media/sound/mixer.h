#pragma once
// The master volume of a mixer line (MASTERLAUTSTÄRKE). A line is named by a
// code: 0 speakers, 1 microphone, 2 line-in, 3 line-out, 4 wave-in, 5
// synthesizer; 6 and more and negative codes name the component type itself.
// The volume control has a raw range; scripts see percent.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qz {

struct MixerLine {
  int32_t device = 0;
  int32_t componentType = 0;
};

// The classic component types of the line codes 0 to 5.
MixerLine ParseMixerLine(const std::string& argument);

struct MixerRange {
  int64_t min = 0;
  int64_t max = 0;
};

class Mixer {
 public:
  virtual ~Mixer() = default;
  // The range of the line's volume control; empty when the device cannot be
  // opened or the line has no volume control.
  virtual std::optional<MixerRange> Range(const MixerLine& line) = 0;
  virtual std::optional<int64_t> Get(const MixerLine& line) = 0;
  virtual bool Set(const MixerLine& line, int64_t value) = 0;
};

// round((value - min) / (max - min) * 100); empty when max = min.
std::optional<int32_t> MixerPercent(int64_t value, const MixerRange& range);
// round(min + percent * (max - min) / 100), the percent clipped to 0..100.
int64_t MixerValue(int32_t percent, const MixerRange& range);

// "" when the mixer cannot be read.
std::string ReadMasterVolume(Mixer& mixer, const std::string& argument);
void WriteMasterVolume(Mixer& mixer, const std::string& argument, int32_t percent);

// QUAZOR_MEDIA=fake: an in-memory mixer with one device (0) whose every line has
// the range 0..65535; otherwise the ALSA simple mixer.
std::unique_ptr<Mixer> MakeMixer();
std::unique_ptr<Mixer> MakeFakeMixer(MixerRange range);
std::unique_ptr<Mixer> MakeAlsaMixer();

}  // namespace qz
