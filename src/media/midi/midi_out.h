#pragma once
// The MIDI player of the sound command: single notes, program changes and pan
// on channel 14 (status nibble 13), sent as short messages packed
// status + data1 * 256 + data2 * 65536. The output opens on the first message
// and stays open until Terminate. Data bytes are clamped to 0..127, so no value
// of a script makes a malformed message.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace qz {

// Where short messages go: the ALSA sequencer, an in-process synthesizer, or
// the recording sink of QUAZOR_MIDI_LOG.
class MidiSink {
 public:
  virtual ~MidiSink() = default;
  // Starts what takes long (loading a sound font) before the first message
  // needs it; says nothing of a failure, which the first message then meets.
  virtual void Prepare() {}
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual void Send(uint32_t message) = 0;
};

// QUAZOR_MIDI_LOG=<file>: a sink appending each message as a decimal line;
// QUAZOR_MIDI_RENDER=<file.wav>: the synthesizer of the program's own,
// rendering into that file what it would play; otherwise the system's sink
// (nullptr when the build has none).
std::unique_ptr<MidiSink> MakeMidiSink();
std::unique_ptr<MidiSink> MakeMidiLogSink(const std::string& nativePath);
std::unique_ptr<MidiSink> MakeSystemMidiSink();
// The in-process synthesizer; with a file name it renders into that file (a
// WAV file for a ".wav" name) instead of playing.
std::unique_ptr<MidiSink> MakeSynthMidiSink(const std::string& renderFile = {});

namespace midimsg {
inline constexpr uint32_t kProgramChange = 0xCD;
inline constexpr uint32_t kNoteOn = 0x9D;
inline constexpr uint32_t kControlChange = 0xBD;
inline constexpr uint32_t kPanController = 10;
}  // namespace midimsg

// status + data1 * 256 + data2 * 65536, each data byte clamped to 0..127.
uint32_t PackMidiMessage(uint32_t status, int64_t data1, int64_t data2);

struct ShortMessage {
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
};
ShortMessage UnpackMidiMessage(uint32_t message);

// Says once on stderr that no MIDI output could be opened, naming the package
// of each sound library that is missing: every note tries again, the user
// hears of it once.
void ReportNoMidiOutputOnce();

// The note-on velocity of a volume percentage: round(volume * 1.8), capped at 127.
int32_t VelocityOfVolume(int32_t volume);

class clMIDI {
 public:
  explicit clMIDI(std::unique_ptr<MidiSink> sink);
  ~clMIDI();
  clMIDI(const clMIDI&) = delete;
  clMIDI& operator=(const clMIDI&) = delete;

  void Init();
  // Lets the output start what takes long before its first message.
  void Prepare();
  void Terminate();
  bool Ready() const { return open_; }
  void SetPan(int16_t Percent);
  static const std::array<const char*, 128>& GetTypeNames();
  void SetType(int32_t SoundType);
  void PlayNote(int32_t Note, int32_t Volume);

 private:
  void SendShortMsg(int64_t data1, uint32_t status, int64_t data2);

  std::unique_ptr<MidiSink> sink_;
  bool open_ = false;
  int32_t lastNote_ = 0;
};

}  // namespace qz
