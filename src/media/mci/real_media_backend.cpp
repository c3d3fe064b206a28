// The real backend: the system sounds through the sound theme (libcanberra) with
// the toolkit beep as the fallback; media and waveform sounds through the media
// player module, opened on the first use. Without the module nothing can be
// played, as on a machine without a sound device: opening fails, a waveform
// sound is refused, and the scripts see the errors they see there.
#include <QApplication>
#include <QByteArray>
#include <algorithm>
#include <string_view>

#include "media/mci/canberra_library.h"
#include "media/mci/media_log.h"
#include "media/mci/media_player_module.h"
#include "media/sound/alsa_library.h"
#include "platform/libraries/program_module.h"
#include "windows/forms/handles.h"

namespace qz {
namespace {

const char* EventSoundOf(int type) {
  switch (type) {
    case 0x10:
      return "dialog-error";
    case 0x20:
      return "dialog-question";
    case 0x30:
      return "dialog-warning";
    case 0x40:
      return "dialog-information";
    default:
      return "bell";
  }
}

// The classic names of the system event sounds and their sound-theme events;
// any other name made of letters, digits, "-" and "_" is asked of the theme as
// it is, so a name never reaches outside the theme's folders.
struct NamedSound {
  std::string_view name;
  const char* event;
};
constexpr NamedSound kNamedSounds[] = {
    {"SYSTEMASTERISK", "dialog-information"},
    {"SYSTEMEXCLAMATION", "dialog-warning"},
    {"SYSTEMHAND", "dialog-error"},
    {"SYSTEMQUESTION", "dialog-question"},
    {"SYSTEMDEFAULT", "bell"},
    {".DEFAULT", "bell"},
};

std::string ThemeEventOf(const std::string& name) {
  const QByteArray upper = QByteArray::fromStdString(name).toUpper();
  for (const NamedSound& sound : kNamedSounds) {
    if (upper.toStdString() == sound.name) return sound.event;
  }
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
  return plain ? name : std::string();
}

// The playback of a machine that cannot play: what the module's player answers
// when there is no sound device and no medium loads.
class NoMediaPlayback final : public MediaPlayback {
 public:
  int Open(const std::string&) override { return 0; }
  void Close(int) override {}
  void Play(int, int64_t, int64_t) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  void Stop(int) override {}
  void Seek(int, int64_t) override {}
  int64_t LengthMs(int) override { return 0; }
  int64_t PositionMs(int) override { return 0; }
  void SetVolume(int, int) override {}
  bool HasVideo(int) override { return false; }
  MediaSize NaturalSize(int) override { return {}; }
  void ShowVideo(int, const VideoOutput&) override {}
  bool PlayWave(const std::string&, bool) override { return false; }
  void StopWave() override {}
  bool WavePlaying() override { return false; }
};

const MediaPlayerServices kPlayerServices{AppendMediaLog, forms::WidgetByHandle, ReadWaveHeader};

ProgramModule& MediaPlayerModule() {
  static ProgramModule module(kMediaPlayerModuleFile, kMediaPlayerFactory, kMediaPlayerPackage);
  return module;
}

std::unique_ptr<MediaPlayback> MakeModulePlayback() {
  MakeMediaPlayerFunction* make = MediaPlayerModule().Get<MakeMediaPlayerFunction>();
  MediaPlayback* player = make ? make(kMediaPlayerModuleVersion, &kPlayerServices) : nullptr;
  if (player) return std::unique_ptr<MediaPlayback>(player);
  return std::make_unique<NoMediaPlayback>();
}

class RealMediaBackend final : public MediaBackend {
 public:
  RealMediaBackend() = default;
  ~RealMediaBackend() override {
    if (canberra_) Canberra()->contextDestroy(canberra_);
  }

  int Open(const std::string& path) override { return Player().Open(path); }
  std::string MissingPackage() override {
    Player();
    return MediaPlayerModule().MissingPackage();
  }
  void Close(int media) override { Player().Close(media); }
  void Play(int media, int64_t fromMs, int64_t toMs) override {
    Player().Play(media, fromMs, toMs);
  }
  void Pause(int media) override { Player().Pause(media); }
  void Resume(int media) override { Player().Resume(media); }
  void Stop(int media) override { Player().Stop(media); }
  void Seek(int media, int64_t ms) override { Player().Seek(media, ms); }
  int64_t LengthMs(int media) override { return Player().LengthMs(media); }
  int64_t PositionMs(int media) override { return Player().PositionMs(media); }
  void SetVolume(int media, int permille) override { Player().SetVolume(media, permille); }
  bool HasVideo(int media) override { return Player().HasVideo(media); }
  MediaSize NaturalSize(int media) override { return Player().NaturalSize(media); }
  void ShowVideo(int media, const VideoOutput& output) override {
    Player().ShowVideo(media, output);
  }
  bool PlayWave(const std::string& bytes, bool loop) override {
    return Player().PlayWave(bytes, loop);
  }
  // Nothing plays before the player exists, so there is nothing to stop or ask.
  void StopWave() override {
    if (player_) player_->StopWave();
  }
  bool WavePlaying() override { return player_ && player_->WavePlaying(); }

  void PlayNamedSound(const std::string& name) override {
    const std::string event = ThemeEventOf(name);
    if (!event.empty()) PlayThemeSound(event.c_str());
  }
  void MessageBeep(int type) override {
    AppendMediaLog(type < 0 ? std::string("Beep") : "MessageBeep " + std::to_string(type));
    if (type >= 0 && PlayThemeSound(EventSoundOf(type))) return;
    QApplication::beep();
  }

 private:
  // The module's player, made on the first medium or waveform sound; its
  // reports reach this backend's listeners.
  MediaPlayback& Player() {
    if (!player_) {
      player_ = MakeModulePlayback();
      player_->Ended = [this](int media) { Report(Ended, media); };
      player_->Failed = [this](int media) { Report(Failed, media); };
      player_->Stopped = [this](int media) { Report(Stopped, media); };
    }
    return *player_;
  }
  static void Report(const std::function<void(int)>& listener, int media) {
    if (listener) listener(media);
  }
  bool PlayThemeSound(const char* eventId) {
    const CanberraFunctions* canberra = Canberra();
    if (!canberra) return false;
    // Without a sound server the player plays through ALSA.
    RouteAlsaErrors();
    if (!canberra_ && canberra->contextCreate(&canberra_) != CA_SUCCESS) {
      canberra_ = nullptr;
      return false;
    }
    if (canberra->contextPlay(canberra_, 0, CA_PROP_EVENT_ID, eventId, nullptr) == CA_SUCCESS) {
      return true;
    }
    // A player that failed for want of the library it plays through names it.
    Alsa();
    return false;
  }

  std::unique_ptr<MediaPlayback> player_;
  ca_context* canberra_ = nullptr;
};

}  // namespace

std::unique_ptr<MediaBackend> MakeQtMediaBackend() { return std::make_unique<RealMediaBackend>(); }

}  // namespace qz
