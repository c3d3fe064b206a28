// MIDI output on Linux: the ALSA sequencer port named by "midi_port" in
// quazor.conf ("client:port" or a port name), else the first synthesizer port
// the sequencer lists, else an in-process FluidSynth synthesizer with the
// General MIDI sound font playing through the sound server.
//
// Loading the sound font takes most of a second, so the synthesizer opens at
// once and loads it on a thread of its own; the messages sent meanwhile wait
// for it in order and play when it is there. Neither library's complaints about
// a missing sequencer or sound card reach stderr: a MIDI output that cannot be
// opened at all is said there once, in one line.
#include <QFile>
#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "media/midi/fluidsynth_library.h"
#include "media/midi/midi_out.h"
#include "media/sound/alsa_library.h"
#include "model/codecs/codec_settings.h"

namespace qz {
namespace {

constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                       "/usr/share/sounds/sf2/default-GM.sf2"};

// The synthesizer's gain: a note of velocity 100 peaks at about -6 dBFS with
// the General MIDI piano (the library's own default leaves it near -27 dBFS).
constexpr double kSynthGain = 2.2;
// Messages kept while the sound font loads; a script that sends more in that
// time loses the oldest.
constexpr size_t kMaxWaitingMessages = 4096;

struct ShortMessage {
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
};

ShortMessage Unpack(uint32_t message) {
  return {static_cast<uint8_t>(message & 0xFF), static_cast<uint8_t>((message >> 8) & 0x7F),
          static_cast<uint8_t>((message >> 16) & 0x7F)};
}

// The sequencer address of a wanted port, or of the first synthesizer port.
bool FindPort(const AlsaFunctions& alsa, snd_seq_t* seq, const std::string& wanted,
              snd_seq_addr_t& address) {
  if (!wanted.empty() && alsa.seqParseAddress(seq, &address, wanted.c_str()) == 0) return true;
  AlsaRecord<snd_seq_client_info_t> client(alsa.clientInfoSizeof);
  AlsaRecord<snd_seq_port_info_t> port(alsa.portInfoSizeof);
  alsa.clientInfoSetClient(client.get(), -1);
  while (alsa.queryNextClient(seq, client.get()) >= 0) {
    alsa.portInfoSetClient(port.get(), alsa.clientInfoGetClient(client.get()));
    alsa.portInfoSetPort(port.get(), -1);
    while (alsa.queryNextPort(seq, port.get()) >= 0) {
      const unsigned type = alsa.portInfoGetType(port.get());
      const unsigned caps = alsa.portInfoGetCapability(port.get());
      if ((type & SND_SEQ_PORT_TYPE_SYNTH) && (caps & SND_SEQ_PORT_CAP_SUBS_WRITE)) {
        address = *alsa.portInfoGetAddr(port.get());
        return true;
      }
    }
  }
  return false;
}

class SequencerSink final : public MidiSink {
 public:
  ~SequencerSink() override { Close(); }
  bool Open() override {
    alsa_ = Alsa();
    if (!alsa_) return false;
    QuietAlsaErrors quiet;
    if (alsa_->seqOpen(&seq_, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) {
      seq_ = nullptr;
      return false;
    }
    alsa_->seqSetClientName(seq_, "Quazor");
    port_ =
        alsa_->seqCreateSimplePort(seq_, "Quazor MIDI", SND_SEQ_PORT_CAP_READ,
                                   SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (port_ < 0 || !FindPort(*alsa_, seq_, QuazorConfSetting("midi_port"), target_) ||
        alsa_->seqConnectTo(seq_, port_, target_.client, target_.port) < 0) {
      Close();
      return false;
    }
    return true;
  }
  void Close() override {
    if (seq_) alsa_->seqClose(seq_);
    seq_ = nullptr;
  }
  void Send(uint32_t message) override {
    if (!seq_) return;
    const ShortMessage msg = Unpack(message);
    const uint8_t channel = msg.status & 0x0F;
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    snd_seq_ev_set_source(&event, port_);
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    switch (msg.status & 0xF0) {
      case 0x90:
        snd_seq_ev_set_noteon(&event, channel, msg.data1, msg.data2);
        break;
      case 0xB0:
        snd_seq_ev_set_controller(&event, channel, msg.data1, msg.data2);
        break;
      case 0xC0:
        snd_seq_ev_set_pgmchange(&event, channel, msg.data1);
        break;
      default:
        return;
    }
    alsa_->seqEventOutputDirect(seq_, &event);
  }

 private:
  const AlsaFunctions* alsa_ = nullptr;
  snd_seq_t* seq_ = nullptr;
  int port_ = -1;
  snd_seq_addr_t target_{};
};

// Every note tries to open the output again; the user hears of it once.
void ReportNoMidiOutputOnce() {
  static std::atomic<bool> reported = false;
  if (reported.exchange(true)) return;
  std::fprintf(stderr,
               "quazor: no MIDI output: no sequencer synthesizer and no sound output for the "
               "General MIDI synthesizer\n");
}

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

class FluidSink final : public MidiSink {
 public:
  explicit FluidSink(std::string renderFile = {}) : renderFile_(std::move(renderFile)) {}
  ~FluidSink() override { Close(); }
  bool Open() override {
    fluid_ = FluidSynth();
    if (!fluid_) return false;
    SilenceFluidLog(*fluid_);
    const std::string font = InstalledSoundFont();
    if (font.empty()) return false;
    settings_ = fluid_->newSettings();
    if (!renderFile_.empty()) {
      fluid_->settingsSetStr(settings_, "audio.driver", "file");
      fluid_->settingsSetStr(settings_, "audio.file.name", renderFile_.c_str());
    }
    fluid_->settingsSetNum(settings_, "synth.gain", kSynthGain);
    synth_ = fluid_->newSynth(settings_);
    if (!synth_) {
      Close();
      return false;
    }
    fontLoaded_ = false;
    loadFailed_ = false;
    loader_ = std::thread([this, font] { LoadFont(font); });
    return true;
  }
  void Close() override {
    if (loader_.joinable()) loader_.join();
    if (driver_) fluid_->deleteAudioDriver(driver_);
    if (synth_) fluid_->deleteSynth(synth_);
    if (settings_) fluid_->deleteSettings(settings_);
    driver_ = nullptr;
    synth_ = nullptr;
    settings_ = nullptr;
    waiting_.clear();
  }
  void Send(uint32_t message) override {
    if (!synth_) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    if (loadFailed_) return;
    if (fontLoaded_) {
      Play(message);
      return;
    }
    if (waiting_.size() == kMaxWaitingMessages) waiting_.pop_front();
    waiting_.push_back(message);
  }

 private:
  // On the loader thread: the font, then the sound output (a running output
  // would slow the loading down); the messages that waited play once both are
  // there. Without them the synthesizer stays silent, as a machine without one.
  void LoadFont(const std::string& font) {
    bool loaded = fluid_->synthSfLoad(synth_, font.c_str(), 1) != FLUID_FAILED;
    if (loaded) {
      QuietAlsaErrors quiet;
      driver_ = fluid_->newAudioDriver(settings_, synth_);
      loaded = driver_ != nullptr;
    }
    if (!loaded) ReportNoMidiOutputOnce();
    const std::lock_guard<std::mutex> lock(mutex_);
    if (loaded) {
      for (const uint32_t message : waiting_) Play(message);
    }
    waiting_.clear();
    fontLoaded_ = loaded;
    loadFailed_ = !loaded;
  }
  void Play(uint32_t message) {
    const ShortMessage msg = Unpack(message);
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
  std::thread loader_;
  std::mutex mutex_;
  std::deque<uint32_t> waiting_;  // sent before the font was there, oldest first
  bool fontLoaded_ = false;
  bool loadFailed_ = false;  // nothing will play: later messages are not kept
};

// Tries the sequencer first and falls back to the synthesizer of its own.
class SystemSink final : public MidiSink {
 public:
  bool Open() override {
    if (sequencer_.Open()) {
      active_ = &sequencer_;
    } else if (fluid_.Open()) {
      active_ = &fluid_;
    } else {
      ReportNoMidiOutputOnce();
    }
    return active_ != nullptr;
  }
  void Close() override {
    if (active_) active_->Close();
    active_ = nullptr;
  }
  void Send(uint32_t message) override {
    if (active_) active_->Send(message);
  }

 private:
  SequencerSink sequencer_;
  FluidSink fluid_;
  MidiSink* active_ = nullptr;
};

}  // namespace

std::unique_ptr<MidiSink> MakeSystemMidiSink() { return std::make_unique<SystemSink>(); }

std::unique_ptr<MidiSink> MakeSynthMidiSink(const std::string& renderFile) {
  return std::make_unique<FluidSink>(renderFile);
}

}  // namespace qz
