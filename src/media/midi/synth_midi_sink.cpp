// The in-process FluidSynth synthesizer with the General MIDI sound font,
// playing through the sound server or rendering into a file.
//
// Loading the sound font takes most of a second, longer on a busy machine, so
// it starts on a thread of its own as early as asked (Prepare). A message sent
// before the font is there waits for it, as a note on a device is played when
// it is sent: played at once after the wait, each note lasts as long as the
// script holds it. A file is rendered along the times the messages were sent,
// from the first one on, and not by a clock of its own, so a note holds in the
// file as long as the script held it however busy the machine was.
#include <QFile>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "media/midi/fluidsynth_library.h"
#include "media/midi/midi_out.h"
#include "media/sound/alsa_library.h"

namespace qz {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                       "/usr/share/sounds/sf2/default-GM.sf2"};

// The synthesizer's gain: a note of velocity 100 peaks at about -6 dBFS with
// the General MIDI piano (the library's own default leaves it near -27 dBFS).
constexpr double kSynthGain = 2.2;

std::string InstalledSoundFont() {
  for (const char* path : kSoundFonts) {
    if (QFile::exists(QString::fromUtf8(path))) return path;
  }
  return {};
}

// The library's messages go nowhere: a failure shows in what Open answers.
void SilenceFluidLog(const FluidSynthFunctions& fluid) {
  for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
    fluid.setLogFunction(level, nullptr, nullptr);
  }
}

enum class FontState { kLoading, kLoaded, kFailed };

class FluidSink final : public MidiSink {
 public:
  explicit FluidSink(std::string renderFile) : renderFile_(std::move(renderFile)) {}
  ~FluidSink() override { Close(); }
  void Prepare() override { Start(); }
  bool Open() override { return Start(); }
  void Close() override {
    const Clock::time_point end = Clock::now();
    if (loader_.joinable()) loader_.join();
    if (renderer_) {
      RenderUntil(end);
      fluid_->deleteFileRenderer(renderer_);
    }
    if (driver_) fluid_->deleteAudioDriver(driver_);
    if (synth_) fluid_->deleteSynth(synth_);
    if (settings_) fluid_->deleteSettings(settings_);
    renderer_ = nullptr;
    driver_ = nullptr;
    synth_ = nullptr;
    settings_ = nullptr;
  }
  void Send(uint32_t message) override {
    if (!synth_ || silent_) return;
    if (!WaitForFont() || !StartOutput()) {
      silent_ = true;
      ReportNoMidiOutputOnce();
      return;
    }
    if (renderer_) RenderUntil(Clock::now());
    Play(message);
  }

 private:
  // The synthesizer and the loading of its font; true when the synthesizer is
  // there (the font may still be loading, or have failed).
  bool Start() {
    if (synth_) return true;
    fluid_ = FluidSynth(LibraryUse::kLookOnly);
    if (!fluid_) return false;
    SilenceFluidLog(*fluid_);
    const std::string font = InstalledSoundFont();
    if (font.empty()) return false;
    settings_ = fluid_->newSettings();
    if (!renderFile_.empty()) {
      fluid_->settingsSetStr(settings_, "audio.file.name", renderFile_.c_str());
    }
    fluid_->settingsSetNum(settings_, "synth.gain", kSynthGain);
    synth_ = fluid_->newSynth(settings_);
    if (!synth_) {
      Close();
      return false;
    }
    fontState_ = FontState::kLoading;
    silent_ = false;
    loader_ = std::thread([this, font] { LoadFont(font); });
    return true;
  }
  // On the loader thread.
  void LoadFont(const std::string& font) {
    const bool loaded = fluid_->synthSfLoad(synth_, font.c_str(), 1) != FLUID_FAILED;
    const std::lock_guard<std::mutex> lock(mutex_);
    fontState_ = loaded ? FontState::kLoaded : FontState::kFailed;
    fontDone_.notify_all();
  }
  bool WaitForFont() {
    std::unique_lock<std::mutex> lock(mutex_);
    fontDone_.wait(lock, [this] { return fontState_ != FontState::kLoading; });
    return fontState_ == FontState::kLoaded;
  }
  // The sound output, or the file from this moment on, made at the first
  // message after the font: a running output would slow the loading down.
  // Without it the synthesizer stays silent, as a machine without one.
  bool StartOutput() {
    if (driver_ || renderer_) return true;
    if (!renderFile_.empty()) return StartRendering();
    QuietAlsaErrors quiet;
    driver_ = fluid_->newAudioDriver(settings_, synth_);
    return driver_ != nullptr;
  }
  bool StartRendering() {
    double sampleRate = 0;
    int periodFrames = 0;
    if (fluid_->settingsGetNum(settings_, "synth.sample-rate", &sampleRate) == FLUID_FAILED ||
        fluid_->settingsGetInt(settings_, "audio.period-size", &periodFrames) == FLUID_FAILED ||
        sampleRate <= 0 || periodFrames <= 0)
      return false;
    renderer_ = fluid_->newFileRenderer(synth_);
    if (!renderer_) return false;
    framesPerSecond_ = sampleRate;
    periodFrames_ = periodFrames;
    renderedFrames_ = 0;
    renderStart_ = Clock::now();
    return true;
  }
  // Renders the file up to a moment, one period (a millisecond or two) at a time.
  void RenderUntil(Clock::time_point until) {
    const std::chrono::duration<double> elapsed = until - renderStart_;
    const double frames = elapsed.count() * framesPerSecond_;
    while (static_cast<double>(renderedFrames_) < frames) {
      if (fluid_->renderBlock(renderer_) != FLUID_OK) return;
      renderedFrames_ += periodFrames_;
    }
  }
  void Play(uint32_t message) {
    const ShortMessage msg = UnpackMidiMessage(message);
    const int channel = msg.status & 0x0F;
    switch (msg.status & 0xF0) {
      case 0x90:
        fluid_->synthNoteOn(synth_, channel, msg.data1, msg.data2);
        break;
      case 0xB0:
        fluid_->synthControlChange(synth_, channel, msg.data1, msg.data2);
        break;
      case 0xC0:
        fluid_->synthProgramChange(synth_, channel, msg.data1);
        break;
      default:
        break;
    }
  }

  std::string renderFile_;
  const FluidSynthFunctions* fluid_ = nullptr;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_audio_driver_t* driver_ = nullptr;
  fluid_file_renderer_t* renderer_ = nullptr;
  std::thread loader_;
  std::mutex mutex_;
  std::condition_variable fontDone_;
  FontState fontState_ = FontState::kLoading;
  bool silent_ = false;  // no font or no output: nothing will play until reopened
  // The file's clock: its first frame is the moment rendering started.
  Clock::time_point renderStart_;
  double framesPerSecond_ = 0;
  int64_t periodFrames_ = 0;
  int64_t renderedFrames_ = 0;
};

}  // namespace

std::unique_ptr<MidiSink> MakeSynthMidiSink(const std::string& renderFile) {
  return std::make_unique<FluidSink>(renderFile);
}

}  // namespace qz
