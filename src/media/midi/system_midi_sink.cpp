// MIDI output on Linux: the ALSA sequencer port named by "midi_port" in
// quazor.conf ("client:port" or a port name), else the first synthesizer port
// the sequencer lists, else the in-process synthesizer playing through the
// sound server. Neither library's complaints about a missing sequencer or sound
// card reach stderr, nor a missing library while another way is left: a MIDI
// output that cannot be opened at all is said there once, in one line.
#include <memory>
#include <string>

#include "media/midi/midi_out.h"
#include "media/sound/alsa_library.h"
#include "model/codecs/codec_settings.h"

namespace qz {
namespace {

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
    // Without the library there is no sequencer; whether that matters is said
    // when no output opens at all.
    alsa_ = Alsa(LibraryUse::kLookOnly);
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
    const ShortMessage msg = UnpackMidiMessage(message);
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

// Tries the sequencer first and falls back to the synthesizer of its own.
class SystemSink final : public MidiSink {
 public:
  void Prepare() override { Choose(); }
  bool Open() override {
    Choose();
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
  void Choose() {
    if (active_) return;
    if (sequencer_.Open()) {
      active_ = &sequencer_;
    } else if (synth_->Open()) {
      active_ = synth_.get();
    }
  }

  SequencerSink sequencer_;
  std::unique_ptr<MidiSink> synth_ = MakeSynthMidiSink();
  MidiSink* active_ = nullptr;
};

}  // namespace

std::unique_ptr<MidiSink> MakeSystemMidiSink() { return std::make_unique<SystemSink>(); }

}  // namespace qz
