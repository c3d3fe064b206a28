#pragma once
// The device behind the multimedia command strings: it loads a medium, plays,
// pauses, seeks and reports on it. The command-string interpreter owns the
// aliases and the notifications; a backend only knows media by the number Open
// gave. Two backends exist: the real one and a fake for tests that plays
// nothing and lasts a fixed time (QUAZOR_MEDIA=fake). The real one plays through
// Qt Multimedia in the media player module (media_player_module.h), opened on
// the first medium or sound; the system sounds need no module.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qz {

struct MediaSize {
  int width = 0;
  int height = 0;
};

// Where a video shows: in the window or element of a handle (0: a window of its
// own), at a rectangle of its client area in pixels or, unplaced, at its natural
// size in the corner; or full screen.
struct VideoOutput {
  int64_t parent = 0;
  bool placed = false;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
};

// Playing media and waveform sounds: the part the media player module serves.
// Every member is abstract, so the module needs nothing of the program to
// implement it.
class MediaPlayback {
 public:
  virtual ~MediaPlayback() = default;

  // Loads a medium and returns once it is loaded or failed (or the time limit
  // passed): a number above 0, or 0 when it cannot be played.
  virtual int Open(const std::string& path) = 0;
  virtual void Close(int media) = 0;
  // Plays from fromMs up to toMs (-1: the end). The end is reported through
  // Ended, a failure while playing through Failed, a play the person ended
  // through Stopped; all come from the event loop.
  virtual void Play(int media, int64_t fromMs, int64_t toMs) = 0;
  virtual void Pause(int media) = 0;
  virtual void Resume(int media) = 0;
  // Stops and stays at the position reached.
  virtual void Stop(int media) = 0;
  virtual void Seek(int media, int64_t ms) = 0;
  virtual int64_t LengthMs(int media) = 0;
  virtual int64_t PositionMs(int media) = 0;
  // 0..1000.
  virtual void SetVolume(int media, int permille) = 0;
  virtual bool HasVideo(int media) = 0;
  virtual MediaSize NaturalSize(int media) = 0;
  // Shows the picture of a video medium there; a medium without one shows nothing.
  virtual void ShowVideo(int media, const VideoOutput& output) = 0;

  // The simple sound call: plays the bytes of a RIFF/WAVE file, replacing any
  // sound it is playing; false when they cannot be played. The caller keeps
  // nothing: the backend holds its own copy while it plays.
  virtual bool PlayWave(const std::string& bytes, bool loop) = 0;
  virtual void StopWave() = 0;
  virtual bool WavePlaying() = 0;

  std::function<void(int media)> Ended;
  std::function<void(int media)> Failed;
  // The person ended the play (Escape on a full-screen picture).
  std::function<void(int media)> Stopped;
};

class MediaBackend : public MediaPlayback {
 public:
  // A system event sound by name ("SystemAsterisk", a sound theme's event id);
  // an unknown name stays silent.
  virtual void PlayNamedSound(const std::string& name) = 0;
  // The system sounds: type as the classic beep types (0, 0x10, 0x20, 0x30, 0x40);
  // -1 the plain toolkit beep.
  virtual void MessageBeep(int type) = 0;
  // Starts a square-wave tone (media/sound/tone.h); true while it plays on, so
  // the caller waits for WavePlaying to end.
  virtual bool PlayTone(int hertz, int milliseconds);
  // The package whose absence leaves the backend without its media player;
  // "" while the player is there or missing for another reason.
  virtual std::string MissingPackage() { return {}; }
};

// The backend QUAZOR_MEDIA selects: "fake" the test fake, anything else the real one.
std::unique_ptr<MediaBackend> MakeMediaBackend();
std::unique_ptr<MediaBackend> MakeFakeMediaBackend();
// The real backend: the media player module's playback (none when the module
// is missing: then nothing can be played, as without a sound device) and the
// system sounds.
std::unique_ptr<MediaBackend> MakeQtMediaBackend();

}  // namespace qz
