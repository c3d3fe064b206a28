#include "media/mci/mci_interpreter.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <optional>

#include "media/mci/mci_errors.h"
#include "media/mci/mci_tokens.h"
#include "platform/files/paths.h"

namespace qz {
namespace {

constexpr size_t kAnswerLimit = 199;  // the classic 200-character buffer with its NUL
constexpr int64_t kMaxMs = int64_t{1} << 40;

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool Is(std::string_view word, std::string_view keyword) { return Upper(word) == Upper(keyword); }

std::optional<int64_t> MciNumber(std::string_view word) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < 0 || value > kMaxMs)
    return std::nullopt;
  return value;
}

// A coordinate of "put": signed, within the 16 bits the classic device took.
std::optional<int> MciCoordinate(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < -32768 || value > 32767)
    return std::nullopt;
  return value;
}

std::string Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

struct MciInterpreter::Command {
  std::vector<std::string> words;  // after the verb and the alias, without notify and wait
  std::string verb;                // upper-cased
  std::string alias;               // as written
  bool notify = false;
  bool wait = false;
  bool toWindow = false;
  std::string answer;

  // The word at i, "" past the end.
  std::string_view At(size_t i) const { return i < words.size() ? words[i] : std::string_view(); }
};

MciInterpreter::MciInterpreter(MediaBackend& backend, MciNotifySink notify, MciWaiter wait)
    : backend_(backend), notify_(std::move(notify)), wait_(std::move(wait)) {
  backend_.Ended = [this](int media) { OnEnded(media); };
  backend_.Failed = [this](int media) { OnFailed(media); };
  backend_.Stopped = [this](int media) { OnStopped(media); };
}

MciInterpreter::~MciInterpreter() {
  backend_.Ended = nullptr;
  backend_.Failed = nullptr;
  backend_.Stopped = nullptr;
}

int32_t MciInterpreter::Send(std::string_view command, std::string& answer, bool toWindow) {
  answer.clear();
  auto words = SplitMciWords(command);
  if (!words) return mcierr::kBadName;
  if (words->empty()) return mcierr::kUnknownCommand;
  Command cmd;
  cmd.verb = Upper(words->front());
  cmd.toWindow = toWindow;
  for (size_t i = 1; i < words->size(); ++i) {
    std::string& word = (*words)[i];
    if (i > 1 && Is(word, "notify")) {
      cmd.notify = true;
    } else if (i > 1 && Is(word, "wait")) {
      cmd.wait = true;
    } else if (i == 1) {
      cmd.alias = std::move(word);
    } else {
      cmd.words.push_back(std::move(word));
    }
  }
  const int32_t code = Run(cmd);
  answer = cmd.answer.substr(0, kAnswerLimit);
  return code;
}

int32_t MciInterpreter::Run(Command& cmd) {
  if (cmd.verb == "OPEN") return Open(cmd);
  if (cmd.alias.empty())
    return cmd.verb.empty() ? mcierr::kUnknownCommand : mcierr::kMissingParameter;
  if (cmd.verb == "CLOSE") return Close(cmd);
  if (cmd.verb == "PLAY") return Play(cmd);
  if (cmd.verb == "PAUSE" || cmd.verb == "RESUME" || cmd.verb == "STOP") return Transport(cmd);
  if (cmd.verb == "SEEK") return Seek(cmd);
  if (cmd.verb == "STATUS") return Status(cmd);
  if (cmd.verb == "SET") return Set(cmd);
  if (cmd.verb == "SETAUDIO") return SetAudio(cmd);
  if (cmd.verb == "CAPABILITY") return Capability(cmd);
  if (cmd.verb == "WHERE") return Where(cmd);
  if (cmd.verb == "PUT") return Put(cmd);
  if (cmd.verb == "WINDOW") return Window(cmd);
  if (cmd.verb == "BREAK") return Break(cmd);
  return mcierr::kUnknownCommand;
}

MciDevice* MciInterpreter::Find(std::string_view alias) {
  const auto found = devices_.find(Upper(alias));
  return found == devices_.end() ? nullptr : &found->second;
}

const MciDevice* MciInterpreter::Device(std::string_view alias) const {
  const auto found = devices_.find(Upper(alias));
  return found == devices_.end() ? nullptr : &found->second;
}

std::string MciInterpreter::KeyOf(int media) const {
  for (const auto& [key, device] : devices_) {
    if (device.media == media) return key;
  }
  return {};
}

void MciInterpreter::Settle(MciDevice& device, int code) {
  if (!device.notifyPending) return;
  device.notifyPending = false;
  const std::string key = KeyOf(device.media);
  const bool toWindow = notifyToWindow_[key];
  notifyToWindow_.erase(key);
  if (toWindow && notify_) notify_(code);
}

// "open <file> [type <device type>] [style child] [parent <handle>] alias
// <alias>": the alias is required, so a file name never becomes the name a later
// command uses.
int32_t MciInterpreter::Open(Command& cmd) {
  const std::string path = cmd.alias;
  if (path.empty()) return mcierr::kMissingParameter;
  std::string alias;
  int64_t parent = 0;
  for (size_t i = 0; i < cmd.words.size(); ++i) {
    if (Is(cmd.words[i], "alias") && i + 1 < cmd.words.size()) {
      alias = cmd.words[++i];
    } else if (Is(cmd.words[i], "type") && i + 1 < cmd.words.size()) {
      ++i;  // the backend tells the kind of medium by extension and content
    } else if (Is(cmd.words[i], "style") && i + 1 < cmd.words.size()) {
      ++i;  // a video always shows as a child of its parent window
    } else if (Is(cmd.words[i], "parent") && i + 1 < cmd.words.size()) {
      const auto handle = MciNumber(cmd.words[++i]);
      if (!handle) return mcierr::kBadNumber;
      parent = *handle;
    } else if (!Is(cmd.words[i], "shareable")) {
      return mcierr::kUnknownKeyword;
    }
  }
  if (alias.empty()) return mcierr::kMissingParameter;
  if (!IsValidAlias(alias) || Is(alias, "all")) return mcierr::kBadName;
  if (Find(alias)) return mcierr::kDuplicateAlias;
  const auto native = MapPath(path);
  if (!native || !QFileInfo(QFile::decodeName(native->c_str())).isFile())
    return mcierr::kFileNotFound;
  const int media = backend_.Open(*native);
  if (media <= 0) {
    return backend_.MissingPackage().empty() ? mcierr::kCannotOpen : mcierr::kPlayerNotInstalled;
  }
  MciDevice& device = devices_[Upper(alias)];
  device.media = media;
  device.path = path;
  device.parentWindow = parent;
  if (parent != 0) ShowVideo(device, false);
  if (cmd.notify && cmd.toWindow && notify_) notify_(mcinotify::kSuccessful);
  return mcierr::kOk;
}

void MciInterpreter::CloseDevice(const std::string& key, int code) {
  const auto found = devices_.find(key);
  if (found == devices_.end()) return;
  Settle(found->second, code);
  backend_.Close(found->second.media);
  devices_.erase(found);
}

int32_t MciInterpreter::Close(Command& cmd) {
  if (Is(cmd.alias, "all")) {
    CloseAll();
    return mcierr::kOk;
  }
  if (!Find(cmd.alias)) return mcierr::kInvalidDevice;
  CloseDevice(Upper(cmd.alias), mcinotify::kAborted);
  if (cmd.notify && cmd.toWindow && notify_) notify_(mcinotify::kSuccessful);
  return mcierr::kOk;
}

void MciInterpreter::CloseAll() {
  while (!devices_.empty()) CloseDevice(devices_.begin()->first, mcinotify::kAborted);
}

int32_t MciInterpreter::Play(Command& cmd) {
  MciDevice* device = Find(cmd.alias);
  if (!device) return mcierr::kInvalidDevice;
  int64_t from = -1;
  int64_t to = -1;
  bool repeat = false;
  bool fullscreen = false;
  for (size_t i = 0; i < cmd.words.size(); ++i) {
    if ((Is(cmd.words[i], "from") || Is(cmd.words[i], "to"))) {
      const auto value = MciNumber(cmd.At(i + 1));
      if (!value) return cmd.At(i + 1).empty() ? mcierr::kMissingParameter : mcierr::kBadNumber;
      (Is(cmd.words[i], "from") ? from : to) = *value;
      ++i;
    } else if (Is(cmd.words[i], "repeat")) {
      repeat = true;
    } else if (Is(cmd.words[i], "fullscreen")) {
      fullscreen = true;
    } else if (!Is(cmd.words[i], "window")) {
      return mcierr::kUnknownKeyword;
    }
  }
  const int media = device->media;
  const int64_t length = backend_.LengthMs(media);
  if (from < 0) from = backend_.PositionMs(media);
  if (from > length || (to >= 0 && (to > length || to < from))) return mcierr::kOutOfRange;
  Settle(*device, mcinotify::kSuperseded);
  device->from = from;
  device->to = to;
  device->repeat = repeat;
  device->playing = true;
  device->paused = false;
  if (cmd.notify) {
    device->notifyPending = true;
    notifyToWindow_[Upper(cmd.alias)] = cmd.toWindow;
  }
  if (fullscreen) ShowVideo(*device, true);
  backend_.Play(media, from, to);
  if (!cmd.wait || !wait_) return mcierr::kOk;
  const std::string key = Upper(cmd.alias);
  const auto stillPlaying = [this, key, media] {
    const MciDevice* current = Find(key);
    return !current || current->media != media || !current->playing;
  };
  if (wait_(stillPlaying, device->breakKey)) {
    if (MciDevice* current = Find(key); current && current->media == media) {
      backend_.Stop(media);
      current->playing = false;
      Settle(*current, mcinotify::kAborted);
    }
  }
  return mcierr::kOk;
}

int32_t MciInterpreter::Transport(Command& cmd) {
  std::vector<MciDevice*> targets;
  if (Is(cmd.alias, "all")) {
    for (auto& entry : devices_) targets.push_back(&entry.second);
  } else if (MciDevice* device = Find(cmd.alias)) {
    targets.push_back(device);
  } else {
    return mcierr::kInvalidDevice;
  }
  if (!cmd.words.empty()) return mcierr::kUnknownKeyword;
  for (MciDevice* device : targets) {
    if (cmd.verb == "PAUSE" && device->playing) {
      backend_.Pause(device->media);
      device->paused = true;
    } else if (cmd.verb == "RESUME" && device->paused) {
      backend_.Resume(device->media);
      device->paused = false;
    } else if (cmd.verb == "STOP") {
      backend_.Stop(device->media);
      device->playing = false;
      device->paused = false;
      Settle(*device, mcinotify::kAborted);
    }
  }
  if (cmd.notify && cmd.toWindow && notify_) notify_(mcinotify::kSuccessful);
  return mcierr::kOk;
}

int32_t MciInterpreter::Seek(Command& cmd) {
  MciDevice* device = Find(cmd.alias);
  if (!device) return mcierr::kInvalidDevice;
  std::optional<int64_t> target;
  if (cmd.words.size() == 1 && Is(cmd.At(0), "to")) return mcierr::kMissingParameter;
  if (cmd.words.size() == 2 && Is(cmd.At(0), "to")) {
    if (Is(cmd.At(1), "start")) {
      target = 0;
    } else if (Is(cmd.At(1), "end")) {
      target = backend_.LengthMs(device->media);
    } else {
      target = MciNumber(cmd.At(1));
      if (!target) return mcierr::kBadNumber;
    }
  }
  if (!target) return cmd.words.empty() ? mcierr::kMissingParameter : mcierr::kUnknownKeyword;
  if (*target > backend_.LengthMs(device->media)) return mcierr::kOutOfRange;
  backend_.Seek(device->media, *target);
  device->playing = false;
  device->paused = false;
  Settle(*device, mcinotify::kAborted);
  if (cmd.notify && cmd.toWindow && notify_) notify_(mcinotify::kSuccessful);
  return mcierr::kOk;
}

int32_t MciInterpreter::Status(Command& cmd) {
  MciDevice* device = Find(cmd.alias);
  if (!device) return mcierr::kInvalidDevice;
  std::string item;
  for (const std::string& word : cmd.words) item += (item.empty() ? "" : " ") + Upper(word);
  const int media = device->media;
  if (item == "READY") {
    cmd.answer = "true";
  } else if (item == "MODE") {
    cmd.answer = device->paused ? "paused" : device->playing ? "playing" : "stopped";
  } else if (item == "LENGTH") {
    cmd.answer = std::to_string(backend_.LengthMs(media));
  } else if (item == "POSITION") {
    cmd.answer = std::to_string(backend_.PositionMs(media));
  } else if (item == "AUDIO") {
    cmd.answer = device->audioOn ? "on" : "off";
  } else if (item == "VOLUME") {
    cmd.answer = std::to_string(device->volume);
  } else if (item == "TIME FORMAT") {
    cmd.answer = "milliseconds";
  } else if (item == "MEDIA PRESENT") {
    cmd.answer = "true";
  } else if (item.empty()) {
    return mcierr::kMissingParameter;
  } else {
    return mcierr::kUnknownKeyword;
  }
  return mcierr::kOk;
}

// Only milliseconds are kept as the time format; audio switches are accepted.
int32_t MciInterpreter::Set(Command& cmd) {
  if (!Find(cmd.alias)) return mcierr::kInvalidDevice;
  if (cmd.words.size() == 3 && Is(cmd.At(0), "time") && Is(cmd.At(1), "format"))
    return Is(cmd.At(2), "milliseconds") || Is(cmd.At(2), "ms") ? mcierr::kOk
                                                                : mcierr::kUnsupported;
  if (cmd.words.size() == 3 && Is(cmd.At(0), "audio") &&
      (Is(cmd.At(2), "on") || Is(cmd.At(2), "off"))) {
    MciDevice* device = Find(cmd.alias);
    device->audioOn = Is(cmd.At(2), "on");
    backend_.SetVolume(device->media, device->audioOn ? device->volume : 0);
    return mcierr::kOk;
  }
  return cmd.words.empty() ? mcierr::kMissingParameter : mcierr::kUnknownKeyword;
}

int32_t MciInterpreter::SetAudio(Command& cmd) {
  MciDevice* device = Find(cmd.alias);
  if (!device) return mcierr::kInvalidDevice;
  if (cmd.words.size() != 3 || !Is(cmd.At(0), "volume") || !Is(cmd.At(1), "to"))
    return cmd.words.empty() ? mcierr::kMissingParameter : mcierr::kUnknownKeyword;
  const auto volume = MciNumber(cmd.At(2));
  if (!volume) return mcierr::kBadNumber;
  if (*volume > 1000) return mcierr::kOutOfRange;
  device->volume = static_cast<int>(*volume);
  if (device->audioOn) backend_.SetVolume(device->media, device->volume);
  return mcierr::kOk;
}

int32_t MciInterpreter::Capability(Command& cmd) {
  MciDevice* device = Find(cmd.alias);
  if (!device) return mcierr::kInvalidDevice;
  std::string item;
  for (const std::string& word : cmd.words) item += (item.empty() ? "" : " ") + Upper(word);
  const bool video = backend_.HasVideo(device->media);
  if (item == "CAN PLAY" || item == "HAS AUDIO" || item == "CAN SEEK") {
    cmd.answer = "true";
  } else if (item == "CAN RECORD" || item == "CAN SAVE" || item == "CAN EJECT") {
    cmd.answer = "false";
  } else if (item == "HAS VIDEO" || item == "CAN STRETCH") {
    cmd.answer = Bool(video);
  } else if (item == "DEVICE TYPE") {
    cmd.answer = video ? "digitalvideo" : "waveaudio";
  } else {
    return item.empty() ? mcierr::kMissingParameter : mcierr::kUnknownKeyword;
  }
  return mcierr::kOk;
}

int32_t MciInterpreter::Where(Command& cmd) {
  MciDevice* device = Find(cmd.alias);
  if (!device) return mcierr::kInvalidDevice;
  if (!backend_.HasVideo(device->media)) return mcierr::kUnsupported;
  MciRect rect;
  if (Is(cmd.At(0), "source") && cmd.words.size() == 1) {
    const MediaSize size = backend_.NaturalSize(device->media);
    rect = {0, 0, size.width, size.height};
  } else if (Is(cmd.At(0), "destination") && cmd.words.size() == 1) {
    rect = device->destination;
  } else {
    return cmd.words.empty() ? mcierr::kMissingParameter : mcierr::kUnknownKeyword;
  }
  cmd.answer = std::to_string(rect.x) + " " + std::to_string(rect.y) + " " +
               std::to_string(rect.width) + " " + std::to_string(rect.height);
  return mcierr::kOk;
}

// "put <alias> destination|window at x y w h": kept for the window that shows a video.
int32_t MciInterpreter::Put(Command& cmd) {
  MciDevice* device = Find(cmd.alias);
  if (!device) return mcierr::kInvalidDevice;
  if (cmd.words.size() != 6 || !(Is(cmd.At(0), "destination") || Is(cmd.At(0), "window")) ||
      !Is(cmd.At(1), "at"))
    return mcierr::kUnknownKeyword;
  int values[4];
  for (size_t i = 0; i < 4; ++i) {
    const auto value = MciCoordinate(cmd.At(2 + i));
    if (!value || (i >= 2 && *value < 0)) return mcierr::kBadNumber;
    values[i] = *value;
  }
  const MciRect rect{values[0], values[1], values[2], values[3]};
  if (Is(cmd.At(0), "destination")) {
    device->destination = rect;
    return mcierr::kOk;
  }
  device->window = rect;
  device->placed = true;
  ShowVideo(*device, false);
  return mcierr::kOk;
}

int32_t MciInterpreter::Window(Command& cmd) {
  MciDevice* device = Find(cmd.alias);
  if (!device) return mcierr::kInvalidDevice;
  if (cmd.words.size() == 2 && Is(cmd.At(0), "handle")) {
    if (!Is(cmd.At(1), "default") && !MciNumber(cmd.At(1))) return mcierr::kBadNumber;
    device->windowHandle = cmd.At(1);
    return mcierr::kOk;
  }
  if (cmd.words.size() == 2 && Is(cmd.At(0), "state") &&
      (Is(cmd.At(1), "show") || Is(cmd.At(1), "hide"))) {
    device->windowShown = Is(cmd.At(1), "show");
    return mcierr::kOk;
  }
  return cmd.words.empty() ? mcierr::kMissingParameter : mcierr::kUnknownKeyword;
}

// "break <alias> on <virtual key>" or "break <alias> off". Escape (27) is the key
// a waiting play can be broken with.
int32_t MciInterpreter::Break(Command& cmd) {
  MciDevice* device = Find(cmd.alias);
  if (!device) return mcierr::kInvalidDevice;
  if (cmd.words.size() == 1 && Is(cmd.At(0), "off")) {
    device->breakKey = 0;
    return mcierr::kOk;
  }
  if (cmd.words.size() != 2 || !Is(cmd.At(0), "on")) return mcierr::kUnknownKeyword;
  const auto key = MciNumber(cmd.At(1));
  if (!key || *key > 255) return mcierr::kBadNumber;
  device->breakKey = static_cast<int>(*key);
  return mcierr::kOk;
}

void MciInterpreter::ShowVideo(const MciDevice& device, bool fullscreen) {
  VideoOutput output;
  output.parent = device.parentWindow;
  output.placed = device.placed;
  output.x = device.window.x;
  output.y = device.window.y;
  output.width = device.window.width;
  output.height = device.window.height;
  output.fullscreen = fullscreen;
  backend_.ShowVideo(device.media, output);
}

void MciInterpreter::OnEnded(int media) {
  const std::string key = KeyOf(media);
  const auto found = devices_.find(key);
  if (found == devices_.end()) return;
  MciDevice& device = found->second;
  if (device.repeat && device.playing) {
    backend_.Play(media, device.from, device.to);
    return;
  }
  device.playing = false;
  device.paused = false;
  Settle(device, mcinotify::kSuccessful);
}

void MciInterpreter::OnStopped(int media) {
  const auto found = devices_.find(KeyOf(media));
  if (found == devices_.end()) return;
  found->second.playing = false;
  found->second.paused = false;
  Settle(found->second, mcinotify::kAborted);
}

void MciInterpreter::OnFailed(int media) {
  const auto found = devices_.find(KeyOf(media));
  if (found == devices_.end()) return;
  found->second.playing = false;
  found->second.paused = false;
  Settle(found->second, mcinotify::kFailure);
}

}  // namespace qz
