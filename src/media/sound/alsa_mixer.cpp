// MASTERLAUTSTÄRKE on Linux: the ALSA simple mixer of card <device>; the line's
// component type picks the element ("Master", "Mic", "Line", "Capture",
// "Synth"). The left channel is read and every channel written.
#include <string>

#include "media/sound/alsa_library.h"
#include "media/sound/mixer.h"

namespace qz {
namespace {

struct ElementName {
  int32_t componentType;
  const char* name;
  bool capture;
};

constexpr ElementName kElements[] = {
    {4, "Master", false},  {0x1003, "Mic", true}, {0x1002, "Line", false},
    {2, "Master", false},  {7, "Capture", true},  {0x1004, "Synth", false},
};

const ElementName* ElementOf(int32_t componentType) {
  for (const ElementName& element : kElements) {
    if (element.componentType == componentType) return &element;
  }
  return nullptr;
}

// One opened mixer with the element of a line, closed when it goes.
class OpenMixer {
 public:
  explicit OpenMixer(const MixerLine& line) {
    element_ = ElementOf(line.componentType);
    if (!element_ || line.device < 0 || line.device > 31) return;
    alsa_ = Alsa();
    if (!alsa_) return;
    RouteAlsaErrors();
    const std::string card = "hw:" + std::to_string(line.device);
    if (alsa_->mixerOpen(&mixer_, 0) < 0) {
      mixer_ = nullptr;
      return;
    }
    if (alsa_->mixerAttach(mixer_, card.c_str()) < 0 ||
        alsa_->mixerSelemRegister(mixer_, nullptr, nullptr) < 0 || alsa_->mixerLoad(mixer_) < 0)
      return;
    AlsaRecord<snd_mixer_selem_id_t> id(alsa_->mixerSelemIdSizeof);
    alsa_->mixerSelemIdSetName(id.get(), element_->name);
    elem_ = alsa_->mixerFindSelem(mixer_, id.get());
    if (elem_ &&
        !(element_->capture ? alsa_->hasCaptureVolume(elem_) : alsa_->hasPlaybackVolume(elem_)))
      elem_ = nullptr;
  }
  ~OpenMixer() {
    if (mixer_) alsa_->mixerClose(mixer_);
  }
  OpenMixer(const OpenMixer&) = delete;
  OpenMixer& operator=(const OpenMixer&) = delete;

  std::optional<MixerRange> Range() const {
    if (!elem_) return std::nullopt;
    long min = 0;
    long max = 0;
    const int rc = element_->capture ? alsa_->getCaptureVolumeRange(elem_, &min, &max)
                                     : alsa_->getPlaybackVolumeRange(elem_, &min, &max);
    if (rc < 0) return std::nullopt;
    return MixerRange{min, max};
  }
  std::optional<int64_t> Get() const {
    if (!elem_) return std::nullopt;
    long value = 0;
    const auto channel = SND_MIXER_SCHN_FRONT_LEFT;
    const int rc = element_->capture ? alsa_->getCaptureVolume(elem_, channel, &value)
                                     : alsa_->getPlaybackVolume(elem_, channel, &value);
    if (rc < 0) return std::nullopt;
    return value;
  }
  bool Set(int64_t value) const {
    if (!elem_) return false;
    const long raw = static_cast<long>(value);
    return (element_->capture ? alsa_->setCaptureVolumeAll(elem_, raw)
                              : alsa_->setPlaybackVolumeAll(elem_, raw)) >= 0;
  }

 private:
  const ElementName* element_ = nullptr;
  const AlsaFunctions* alsa_ = nullptr;
  snd_mixer_t* mixer_ = nullptr;
  snd_mixer_elem_t* elem_ = nullptr;
};

class AlsaMixer final : public Mixer {
 public:
  std::optional<MixerRange> Range(const MixerLine& line) override { return OpenMixer(line).Range(); }
  std::optional<int64_t> Get(const MixerLine& line) override { return OpenMixer(line).Get(); }
  bool Set(const MixerLine& line, int64_t value) override { return OpenMixer(line).Set(value); }
};

}  // namespace

std::unique_ptr<Mixer> MakeAlsaMixer() { return std::make_unique<AlsaMixer>(); }

}  // namespace qz
