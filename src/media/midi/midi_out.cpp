#include "media/midi/midi_out.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <utility>

#include "media/midi/fluidsynth_library.h"
#include "media/sound/alsa_library.h"

namespace qz {
namespace {

constexpr int64_t kMaxDataByte = 127;
constexpr int32_t kMaxVolume = 100;
constexpr double kVelocityPerPercent = 1.8;

class MidiLogSink final : public MidiSink {
 public:
  explicit MidiLogSink(std::string path) : path_(std::move(path)) {}
  bool Open() override { return true; }
  void Close() override {}
  void Send(uint32_t message) override {
    QFile file(QFile::decodeName(path_.c_str()));
    if (!file.open(QIODevice::Append)) return;
    const std::string line = std::to_string(message) + "\n";
    file.write(line.data(), static_cast<qint64>(line.size()));
  }

 private:
  std::string path_;
};

// General MIDI Level 1 in program order, with the older names some programs had.
constexpr std::array<const char*, 128> kTypeNames = {
    "Acoustic Grand Piano",
    "Bright Acoustic Piano",
    "Electric Grand Piano",
    "Honky-tonk Piano",
    "Rhodes Piano",
    "Chorused Piano",
    "Harpsichord",
    "Clavinet",
    "Celesta",
    "Glockenspiel",
    "Music Box",
    "Vibraphone",
    "Marimba",
    "Xylophone",
    "Tubular Bells",
    "Dulcimer",
    "Hammond Organ",
    "Percussive Organ",
    "Rock Organ",
    "Church Organ",
    "Reed Organ",
    "Accordion",
    "Harmonica",
    "Tango Accordion",
    "Acoustic Guitar (nylon)",
    "Acoustic Guitar (steel)",
    "Electric Guitar (jazz)",
    "Electric Guitar (clean)",
    "Electric Guitar (muted)",
    "Overdriven Guitar",
    "Distortion Guitar",
    "Guitar Harmonics",
    "Acoustic Bass",
    "Electric Bass (finger)",
    "Electric Bass (pick)",
    "Fretless Bass",
    "Slap Bass 1",
    "Slap Bass 2",
    "Synth Bass 1",
    "Synth Bass 2",
    "Violin",
    "Viola",
    "Cello",
    "Contrabass",
    "Tremolo Strings",
    "Pizzicato Strings",
    "Orchestral Harp",
    "Timpani",
    "String Ensemble 1",
    "String Ensemble 2",
    "Synth Strings 1",
    "Synth Strings 2",
    "Choir Aahs",
    "Voice Oohs",
    "Synth Voice",
    "Orchestra Hit",
    "Trumpet",
    "Trombone",
    "Tuba",
    "Muted Trumpet",
    "French Horn",
    "Brass Section",
    "Synth Brass 1",
    "Synth Brass 2",
    "Soprano Sax",
    "Alto Sax",
    "Tenor Sax",
    "Baritone Sax",
    "Oboe",
    "English Horn",
    "Bassoon",
    "Clarinet",
    "Piccolo",
    "Flute",
    "Recorder",
    "Pan Flute",
    "Bottle Blow",
    "Shakuhachi",
    "Whistle",
    "Ocarina",
    "Lead 1 (square)",
    "Lead 2 (sawtooth)",
    "Lead 3 (calliope)",
    "Lead 4 (chiff)",
    "Lead 5 (charang)",
    "Lead 6 (voice)",
    "Lead 7 (fifths)",
    "Lead 8 (bass + lead)",
    "Pad 1 (new age)",
    "Pad 2 (warm)",
    "Pad 3 (polysynth)",
    "Pad 4 (choir)",
    "Pad 5 (bowed)",
    "Pad 6 (metallic)",
    "Pad 7 (halo)",
    "Pad 8 (sweep)",
    "FX 1 (rain)",
    "FX 2 (soundtrack)",
    "FX 3 (crystal)",
    "FX 4 (atmosphere)",
    "FX 5 (brightness)",
    "FX 6 (goblins)",
    "FX 7 (echoes)",
    "FX 8 (sci-fi)",
    "Sitar",
    "Banjo",
    "Shamisen",
    "Koto",
    "Kalimba",
    "Bagpipe",
    "Fiddle",
    "Shanai",
    "Tinkle Bell",
    "Agogo",
    "Steel Drums",
    "Woodblock",
    "Taiko Drum",
    "Melodic Tom",
    "Synth Drum",
    "Reverse Cymbal",
    "Guitar Fret Noise",
    "Breath Noise",
    "Seashore",
    "Bird Tweet",
    "Telephone Ring",
    "Helicopter",
    "Applause",
    "Gunshot",
};

}  // namespace

std::unique_ptr<MidiSink> MakeMidiLogSink(const std::string& nativePath) {
  return std::make_unique<MidiLogSink>(nativePath);
}

std::unique_ptr<MidiSink> MakeMidiSink() {
  const QByteArray log = qgetenv("QUAZOR_MIDI_LOG");
  if (!log.isEmpty()) return MakeMidiLogSink(log.toStdString());
  const QByteArray render = qgetenv("QUAZOR_MIDI_RENDER");
  if (!render.isEmpty()) return MakeSynthMidiSink(render.toStdString());
  return MakeSystemMidiSink();
}

uint32_t PackMidiMessage(uint32_t status, int64_t data1, int64_t data2) {
  const auto byte = [](int64_t value) {
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, kMaxDataByte));
  };
  return (status & 0xFF) + byte(data1) * 256 + byte(data2) * 65536;
}

ShortMessage UnpackMidiMessage(uint32_t message) {
  return {static_cast<uint8_t>(message & 0xFF), static_cast<uint8_t>((message >> 8) & 0x7F),
          static_cast<uint8_t>((message >> 16) & 0x7F)};
}

void ReportNoMidiOutputOnce() {
  static std::atomic<bool> reported = false;
  if (reported.exchange(true)) return;
  std::string why;
  for (const OptionalLibrary* library : {&AlsaLibrary(), &FluidSynthLibrary()}) {
    if (library->Usable()) continue;
    why += (why.empty() ? "" : "; ") + library->Problem();
  }
  if (why.empty()) {
    why = "no sequencer synthesizer and no sound output for the General MIDI synthesizer";
  }
  std::fprintf(stderr, "quazor: no MIDI output: %s\n", why.c_str());
}

int32_t VelocityOfVolume(int32_t volume) {
  const double velocity = std::nearbyint(std::clamp(volume, 0, kMaxVolume) * kVelocityPerPercent);
  return static_cast<int32_t>(std::min<double>(velocity, kMaxDataByte));
}

clMIDI::clMIDI(std::unique_ptr<MidiSink> sink) : sink_(std::move(sink)) {}

clMIDI::~clMIDI() { Terminate(); }

void clMIDI::Init() {
  if (open_ || !sink_) return;
  open_ = sink_->Open();
  if (!open_) ReportNoMidiOutputOnce();
}

void clMIDI::Prepare() {
  if (!open_ && sink_) sink_->Prepare();
}

void clMIDI::Terminate() {
  if (open_ && sink_) sink_->Close();
  open_ = false;
}

void clMIDI::SetPan(int16_t Percent) {
  const double value = std::nearbyint(Percent * 64.0 / 50.0);
  SendShortMsg(midimsg::kPanController, midimsg::kControlChange,
               static_cast<int64_t>(std::min<double>(value, kMaxDataByte)));
}

const std::array<const char*, 128>& clMIDI::GetTypeNames() { return kTypeNames; }

void clMIDI::SetType(int32_t SoundType) { SendShortMsg(SoundType, midimsg::kProgramChange, 0); }

void clMIDI::PlayNote(int32_t Note, int32_t Volume) {
  const int32_t note = std::clamp<int32_t>(Note, 0, static_cast<int32_t>(kMaxDataByte));
  if (note != 0) {
    SendShortMsg(note, midimsg::kNoteOn, VelocityOfVolume(Volume));
    lastNote_ = note;
  } else if (lastNote_ != 0) {
    SendShortMsg(lastNote_, midimsg::kNoteOn, 0);
  }
}

void clMIDI::SendShortMsg(int64_t data1, uint32_t status, int64_t data2) {
  Init();
  if (open_) sink_->Send(PackMidiMessage(status, data1, data2));
}

}  // namespace qz
