// The test backend: a medium opens when its file exists and has a media
// extension, lasts 2 s in real time and, as a video, is 640 x 480. Nothing is
// heard; the clock is real so that notifications and waits behave as with sound.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "media/mci/media_backend.h"
#include "media/mci/media_log.h"

namespace qz {
namespace {

constexpr int64_t kFakeLengthMs = 2000;

constexpr std::array<std::string_view, 9> kAudioExtensions = {"wav", "mp3", "ogg", "oga", "mid",
                                                              "rmi", "wma", "flac", "aif"};
constexpr std::array<std::string_view, 7> kVideoExtensions = {"avi", "mpg", "mpeg", "mp4",
                                                              "wmv", "mkv", "webm"};

bool Listed(const auto& list, const std::string& suffix) {
  return std::find(list.begin(), list.end(), suffix) != list.end();
}

class FakeMediaBackend final : public MediaBackend {
 public:
  int Open(const std::string& path) override {
    const QFileInfo info(QFile::decodeName(path.c_str()));
    const std::string suffix = info.suffix().toLower().toStdString();
    const bool video = Listed(kVideoExtensions, suffix);
    if (!info.isFile() || (!video && !Listed(kAudioExtensions, suffix))) return 0;
    const int id = ++lastId_;
    media_[id].video = video;
    return id;
  }
  void Close(int media) override { media_.erase(media); }
  void Play(int media, int64_t fromMs, int64_t toMs) override {
    Fake* fake = Find(media);
    if (!fake) return;
    fake->position = std::clamp<int64_t>(fromMs, 0, kFakeLengthMs);
    fake->end = toMs < 0 ? kFakeLengthMs : std::clamp<int64_t>(toMs, fake->position, kFakeLengthMs);
    Start(media, *fake);
  }
  void Pause(int media) override { Halt(media); }
  void Resume(int media) override {
    if (Fake* fake = Find(media); fake && !fake->playing) Start(media, *fake);
  }
  void Stop(int media) override { Halt(media); }
  void Seek(int media, int64_t ms) override {
    Halt(media);
    if (Fake* fake = Find(media)) fake->position = std::clamp<int64_t>(ms, 0, kFakeLengthMs);
  }
  int64_t LengthMs(int media) override { return Find(media) ? kFakeLengthMs : 0; }
  int64_t PositionMs(int media) override {
    const Fake* fake = Find(media);
    if (!fake) return 0;
    if (!fake->playing) return fake->position;
    return std::min<int64_t>(fake->end, fake->position + fake->clock.elapsed());
  }
  void SetVolume(int, int) override {}
  bool HasVideo(int media) override {
    const Fake* fake = Find(media);
    return fake && fake->video;
  }
  MediaSize NaturalSize(int media) override {
    return HasVideo(media) ? MediaSize{640, 480} : MediaSize{};
  }
  void ShowVideo(int, const VideoOutput&) override {}
  bool PlayWave(const std::string& bytes, bool loop) override {
    StopWave();
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
      return false;
    waveLoops_ = loop;
    waveClock_.start();
    return true;
  }
  void StopWave() override { waveClock_.invalidate(); }
  bool WavePlaying() override {
    return waveClock_.isValid() && (waveLoops_ || waveClock_.elapsed() < kFakeLengthMs);
  }
  void PlayNamedSound(const std::string&) override {}
  bool PlayTone(int hertz, int milliseconds) override {
    AppendMediaLog("Tone " + std::to_string(hertz) + " " + std::to_string(milliseconds));
    return false;
  }
  void MessageBeep(int type) override {
    AppendMediaLog(type < 0 ? std::string("Beep") : "MessageBeep " + std::to_string(type));
  }

 private:
  struct Fake {
    bool video = false;
    bool playing = false;
    int64_t position = 0;
    int64_t end = kFakeLengthMs;
    QElapsedTimer clock;
    std::unique_ptr<QTimer> timer;
  };

  Fake* Find(int media) {
    const auto found = media_.find(media);
    return found == media_.end() ? nullptr : &found->second;
  }
  void Start(int media, Fake& fake) {
    fake.playing = true;
    fake.clock.start();
    fake.timer = std::make_unique<QTimer>();
    fake.timer->setSingleShot(true);
    QObject::connect(fake.timer.get(), &QTimer::timeout, [this, media] { Finish(media); });
    fake.timer->start(static_cast<int>(std::max<int64_t>(0, fake.end - fake.position)));
  }
  void Halt(int media) {
    Fake* fake = Find(media);
    if (!fake || !fake->playing) return;
    fake->position = PositionMs(media);
    fake->playing = false;
    fake->timer.reset();
  }
  void Finish(int media) {
    Fake* fake = Find(media);
    if (!fake) return;
    fake->position = fake->end;
    fake->playing = false;
    fake->timer.release()->deleteLater();
    if (Ended) Ended(media);
  }

  std::map<int, Fake> media_;
  QElapsedTimer waveClock_;
  bool waveLoops_ = false;
  int lastId_ = 0;
};

}  // namespace

std::unique_ptr<MediaBackend> MakeFakeMediaBackend() { return std::make_unique<FakeMediaBackend>(); }

std::unique_ptr<MediaBackend> MakeMediaBackend() {
  if (qEnvironmentVariable("QUAZOR_MEDIA") == QLatin1String("fake")) return MakeFakeMediaBackend();
  return MakeQtMediaBackend();
}

}  // namespace qz
