#pragma once
// The interpreter of multimedia command strings ("open \"a.ogg\" alias x",
// "play x from 0 to 500 notify", "status x mode" ...). It keeps the open devices
// by alias, drives a MediaBackend, answers status queries in text and posts the
// notifications: 1 done, 2 superseded by a newer play, 4 aborted (stop, close,
// seek, break), 8 failed. A notification goes to the notify sink only for a
// command sent with a notification window (the sound and video commands); the
// same strings sent without one (the MULTIMEDIA keyword) are carried out the
// same way but tell nobody.
//
// Commands: open, close, play, pause, resume, stop, seek, status, set,
// setaudio, capability, where, put, window, break; close, stop, pause and
// resume also take the alias "all".
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "media/mci/media_backend.h"

namespace qz {

namespace mcinotify {
inline constexpr int kSuccessful = 1;
inline constexpr int kSuperseded = 2;
inline constexpr int kAborted = 4;
inline constexpr int kFailure = 8;
}  // namespace mcinotify

using MciNotifySink = std::function<void(int code)>;
// Blocks until finished() answers true or the break key (a Qt key code, 0 none)
// is pressed; true when the key broke the wait.
using MciWaiter = std::function<bool(const std::function<bool()>& finished, int breakKey)>;

struct MciRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// One open device, as the video command reads it.
struct MciDevice {
  int media = 0;
  std::string path;
  bool playing = false;
  bool paused = false;
  bool repeat = false;
  int64_t from = 0;
  int64_t to = -1;
  bool notifyPending = false;
  int breakKey = 0;
  int volume = 1000;
  bool audioOn = true;  // "set <alias> audio all on|off"
  MciRect destination;       // "put <alias> destination at x y w h"
  std::string windowHandle;  // "window <alias> handle <n>"
  bool windowShown = true;   // "window <alias> state show|hide"
  int64_t parentWindow = 0;  // "open ... style child parent <n>"
  bool placed = false;       // a "put <alias> window" came
  MciRect window;            // "put <alias> window at x y w h"
};

class MciInterpreter {
 public:
  MciInterpreter(MediaBackend& backend, MciNotifySink notify, MciWaiter wait);
  ~MciInterpreter();
  MciInterpreter(const MciInterpreter&) = delete;
  MciInterpreter& operator=(const MciInterpreter&) = delete;

  // Carries the command out; the answer text is filled for queries. 0 or an
  // error code of mci_errors.h.
  int32_t Send(std::string_view command, std::string& answer, bool toWindow);
  // The open device of an alias (case-insensitive), nullptr when not open.
  const MciDevice* Device(std::string_view alias) const;
  // Closes every device without notifications but the aborted plays'.
  void CloseAll();

 private:
  struct Command;
  int32_t Run(Command& cmd);
  int32_t Open(Command& cmd);
  int32_t Close(Command& cmd);
  int32_t Play(Command& cmd);
  int32_t Transport(Command& cmd);
  int32_t Seek(Command& cmd);
  int32_t Status(Command& cmd);
  int32_t Set(Command& cmd);
  int32_t SetAudio(Command& cmd);
  int32_t Capability(Command& cmd);
  int32_t Where(Command& cmd);
  int32_t Put(Command& cmd);
  int32_t Window(Command& cmd);
  int32_t Break(Command& cmd);

  MciDevice* Find(std::string_view alias);
  // Settles a pending play notification with the code (to the sink when it was
  // asked with a window).
  void Settle(MciDevice& device, int code);
  void CloseDevice(const std::string& key, int code);
  void OnEnded(int media);
  void OnFailed(int media);
  void OnStopped(int media);
  void ShowVideo(const MciDevice& device, bool fullscreen);
  std::string KeyOf(int media) const;

  MediaBackend& backend_;
  MciNotifySink notify_;
  MciWaiter wait_;
  // Upper-cased alias -> device.
  std::map<std::string, MciDevice> devices_;
  // Upper-cased alias -> whether its pending notification goes to the window.
  std::map<std::string, bool> notifyToWindow_;
};

}  // namespace qz
