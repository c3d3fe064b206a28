// The media player module: media through Qt Multimedia (QMediaPlayer with a
// QAudioOutput; the sound server is PulseAudio or PipeWire), waveform sounds
// through the program's RIFF/WAVE reader feeding a QAudioSink. Without a sound
// server or card nothing is heard and nothing hangs: loading has a time limit
// and a sink that cannot start counts as a sound that ended.
//
// Media play through Qt's FFmpeg backend where it is installed: it decodes the
// usual formats (MP4 with H.264 and AAC, MP3, Ogg, WAV, AVI) with the system's
// FFmpeg libraries. Without a sound device the GStreamer backend plays them,
// with the FFmpeg decoders of gst-libav for MP4. A backend the user names in
// QT_MEDIA_BACKEND stays. The backend's
// progress notes (codec listings, hardware decoder probing) do not reach
// stderr: a medium that cannot be played shows in the script's error box.
#include <dlfcn.h>

#include <QApplication>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "media/mci/media_player_module.h"
#include "media/mci/media_player_module/video_picture.h"

namespace qz {
namespace {

constexpr int kLoadLimitMs = 5000;
// A playing medium whose clock has not moved for this long has lost its sound
// server (it died or was restarted): the backend would wait for it for ever.
constexpr int kStallLimitMs = 5000;
constexpr int kStallCheckMs = 500;
// A stalled clock may still be read a millisecond apart from one check to the
// next: only a larger move counts as progress.
constexpr int64_t kStallJitterMs = 50;
constexpr int kRetireDelayMs = 500;
// FFmpeg's level for no messages at all (AV_LOG_QUIET).
constexpr int kFFmpegQuiet = -8;

bool FFmpegBackendInstalled() {
  for (const QString& folder : QCoreApplication::libraryPaths()) {
    const QDir backends(folder + QStringLiteral("/multimedia"));
    if (!backends.entryList({QStringLiteral("*ffmpegmediaplugin*")}, QDir::Files).isEmpty()) {
      return true;
    }
  }
  return false;
}

// Before the first player: Qt picks its backend once, when it is first needed.
// Without a sound device the FFmpeg backend of this Qt cannot play a medium
// with sound to its end, so GStreamer stays there.
void ChooseMediaBackend() {
  if (qEnvironmentVariableIsSet("QT_MEDIA_BACKEND") || !FFmpegBackendInstalled()) return;
  if (QMediaDevices::defaultAudioOutput().isNull()) return;
  qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

// What the backend says about how it works, not that something failed.
constexpr const char* kWorkingNotes[] = {"No RHI backend. Using CPU conversion."};

QtMessageHandler gNextMessageHandler = nullptr;

// The backend repeats a failure for every buffer it cannot hand on (hundreds a
// second once the sound server is gone): one line of it is enough. Backend
// threads log too, hence the lock.
std::mutex gLastMessageLock;
QString gLastMessage;

void DropWorkingNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  for (const char* note : kWorkingNotes) {
    if (text.contains(QLatin1String(note))) return;
  }
  {
    const std::lock_guard<std::mutex> hold(gLastMessageLock);
    if (text == gLastMessage) return;
    gLastMessage = text;
  }
  if (gNextMessageHandler) gNextMessageHandler(type, context, text);
}

// Debug notes of any category stay off unless QT_LOGGING_RULES turns them on;
// the backend's working notes go.
void SilenceWorkingNotes() {
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  gNextMessageHandler = qInstallMessageHandler(DropWorkingNotes);
}

// FFmpeg's own log, once the backend has loaded the library (nothing is loaded
// here that is not there already).
void SilenceFFmpegLog() {
  for (const char* library : {"libavutil.so.57", "libavutil.so.58", "libavutil.so.59"}) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) continue;
    if (void* setLevel = dlsym(handle, "av_log_set_level")) {
      reinterpret_cast<void (*)(int)>(setLevel)(kFFmpegQuiet);
    }
    dlclose(handle);
    return;
  }
}

QAudioFormat::SampleFormat SampleFormatOf(const WaveFormat& wave) {
  if (wave.formatTag == 3) return QAudioFormat::Float;
  switch (wave.bitsPerSample) {
    case 8:
      return QAudioFormat::UInt8;
    case 16:
      return QAudioFormat::Int16;
    case 32:
      return QAudioFormat::Int32;
    default:
      return QAudioFormat::Unknown;
  }
}

// The natural size of a video: from the medium's description where it has one,
// else from its first frame, which a paused player decodes (within the limit).
QSize ProbeVideoSize(QMediaPlayer& player) {
  QSize size = player.metaData().value(QMediaMetaData::Resolution).toSize();
  if (!size.isEmpty()) return size;
  QVideoSink sink;
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&sink, &QVideoSink::videoFrameChanged, &loop,
                   [&size, &loop](const QVideoFrame& frame) {
                     if (!frame.isValid() || frame.size().isEmpty()) return;
                     size = frame.size();
                     loop.quit();
                   });
  player.setVideoSink(&sink);
  player.pause();
  limit.start(kLoadLimitMs);
  loop.exec();
  player.stop();
  player.setVideoOutput(nullptr);
  player.setPosition(0);
  return size;
}

// Escape closes a full-screen video: the picture goes and the play ends there.
class FullScreenCloser final : public QObject {
 public:
  explicit FullScreenCloser(std::function<void()> close) : close_(std::move(close)) {}

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      close_();
      return true;
    }
    return QObject::eventFilter(target, event);
  }

 private:
  std::function<void()> close_;
};

class QtMediaPlayer final : public MediaPlayback {
 public:
  explicit QtMediaPlayer(const MediaPlayerServices& services) : services_(services) {
    QObject::connect(&stallWatch_, &QTimer::timeout, [this] { EndStalledPlays(); });
    stallWatch_.start(kStallCheckMs);
  }
  ~QtMediaPlayer() override {
    StopWave();
    media_.clear();
  }

  int Open(const std::string& path) override {
    auto player = std::make_unique<QMediaPlayer>();
    SilenceFFmpegLog();
    auto output = std::make_unique<QAudioOutput>();
    // Sound goes out only where there is a device for it: without one the
    // FFmpeg backend fails hard, and the medium plays on without sound.
    const bool soundDevice = !QMediaDevices::defaultAudioOutput().isNull();
    if (soundDevice) player->setAudioOutput(output.get());
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(player.get(), &QMediaPlayer::mediaStatusChanged, &loop,
                     [&loop](QMediaPlayer::MediaStatus status) {
                       if (status != QMediaPlayer::LoadingMedia) loop.quit();
                     });
    QObject::connect(player.get(), &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    player->setSource(QUrl::fromLocalFile(QFile::decodeName(path.c_str())));
    if (player->mediaStatus() == QMediaPlayer::LoadingMedia) {
      limit.start(kLoadLimitMs);
      loop.exec();
    }
    const auto status = player->mediaStatus();
    if (player->error() != QMediaPlayer::NoError ||
        (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferedMedia))
      return 0;
    const int id = ++lastId_;
    Watch(id, *player);
    Entry& entry = media_[id];
    // A medium without sound needs no sound server: a picture plays without one.
    if (!player->hasAudio() || !soundDevice) player->setAudioOutput(nullptr);
    entry.player = std::move(player);
    entry.output = std::move(output);
    if (entry.player->hasVideo()) {
      const QSize size = ProbeVideoSize(*entry.player);
      entry.natural = {size.width(), size.height()};
    }
    return id;
  }
  // The player goes quiet at once and is taken down a moment later: this Qt's
  // PulseAudio sink can deadlock when it is destroyed while its stream still
  // reports a state change. At the program's end the process goes first.
  void Close(int media) override {
    auto node = media_.extract(media);
    if (node.empty() || node.mapped().stalled) return;
    QMediaPlayer* player = node.mapped().player.get();
    QObject::disconnect(player, nullptr, player, nullptr);
    player->pause();
    if (node.mapped().video) node.mapped().video->hide();
    retiring_.push_back(std::move(node));
    QTimer::singleShot(kRetireDelayMs, &stallWatch_, [this] { retiring_.pop_front(); });
  }
  void Play(int media, int64_t fromMs, int64_t toMs) override {
    Entry* entry = Find(media);
    if (!entry) return;
    entry->to = toMs;
    entry->player->setPosition(fromMs);
    if (toMs >= 0 && fromMs >= toMs) {
      entry->awaitingEnd = true;
      QTimer::singleShot(0, entry->player.get(), [this, media] { Finish(media); });
      return;
    }
    StartPlaying(*entry);
  }
  void Pause(int media) override {
    if (Entry* entry = Find(media)) Quiet(*entry);
  }
  void Resume(int media) override {
    if (Entry* entry = Find(media)) StartPlaying(*entry);
  }
  void Stop(int media) override { Pause(media); }
  void Seek(int media, int64_t ms) override {
    if (Entry* entry = Find(media)) {
      Quiet(*entry);
      entry->player->setPosition(ms);
    }
  }
  int64_t LengthMs(int media) override {
    Entry* entry = Find(media);
    return entry ? entry->player->duration() : 0;
  }
  int64_t PositionMs(int media) override {
    Entry* entry = Find(media);
    return entry ? entry->player->position() : 0;
  }
  void SetVolume(int media, int permille) override {
    if (Entry* entry = Find(media))
      entry->output->setVolume(static_cast<float>(permille) / 1000.0f);
  }
  bool HasVideo(int media) override {
    Entry* entry = Find(media);
    return entry && entry->player->hasVideo();
  }
  MediaSize NaturalSize(int media) override {
    Entry* entry = Find(media);
    if (!entry) return {};
    return entry->natural;
  }
  void ShowVideo(int media, const VideoOutput& output) override {
    Entry* entry = Find(media);
    if (!entry || !entry->player->hasVideo()) return;
    QWidget* parent = output.fullscreen ? nullptr : services_.widgetByHandle(output.parent);
    // One picture a medium: it moves between its window and the full screen and
    // keeps its sink, so the frames go on where it is.
    if (!entry->video) {
      entry->video = new VideoPicture(parent);
      entry->player->setVideoSink(entry->video->Sink());
    } else if (entry->video->parentWidget() != parent) {
      entry->video->setParent(parent);
    }
    VideoPicture* video = entry->video.data();
    entry->closer.reset();
    if (output.fullscreen) {
      // The window manager may leave the focus where it was: Escape closes the
      // full-screen picture whichever window of the program has the key.
      entry->closer = std::make_unique<FullScreenCloser>([this, media] { CloseFullScreen(media); });
      QCoreApplication::instance()->installEventFilter(entry->closer.get());
      video->setWindowTitle(QGuiApplication::applicationDisplayName());
      // Above the program's other windows, which may keep the focus.
      video->setWindowFlag(Qt::WindowStaysOnTopHint, true);
      video->showFullScreen();
      video->raise();
      video->activateWindow();
      return;
    }
    if (output.placed) {
      video->setGeometry(output.x, output.y, output.width, output.height);
    } else {
      video->setGeometry(0, 0, entry->natural.width, entry->natural.height);
    }
    video->show();
  }

  bool PlayWave(const std::string& bytes, bool loop) override {
    StopWave();
    const auto wave = services_.readWaveHeader(bytes);
    if (!wave || SampleFormatOf(*wave) == QAudioFormat::Unknown) return false;
    QAudioFormat format;
    format.setSampleRate(static_cast<int>(wave->sampleRate));
    format.setChannelCount(wave->channels);
    format.setSampleFormat(SampleFormatOf(*wave));
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format)) return false;
    waveData_ = QByteArray(bytes.data() + wave->dataOffset, static_cast<qsizetype>(wave->dataSize));
    waveBuffer_ = std::make_unique<QBuffer>(&waveData_);
    waveBuffer_->open(QIODevice::ReadOnly);
    waveSink_ = std::make_unique<QAudioSink>(device, format);
    waveLoops_ = loop;
    QObject::connect(waveSink_.get(), &QAudioSink::stateChanged, waveSink_.get(),
                     [this](QAudio::State state) { OnWaveState(state); });
    waveSink_->start(waveBuffer_.get());
    return waveSink_->error() == QAudio::NoError;
  }
  void StopWave() override {
    if (waveSink_) {
      waveSink_->disconnect();
      waveSink_->stop();
    }
    waveSink_.reset();
    waveBuffer_.reset();
    waveData_.clear();
  }
  bool WavePlaying() override {
    return waveSink_ && waveSink_->error() == QAudio::NoError &&
           (waveSink_->state() == QAudio::ActiveState || waveBuffer_->bytesAvailable() > 0);
  }

 private:
  struct Entry {
    Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() {
      if (stalled) {
        Abandon();
        return;
      }
      if (player) player->setVideoOutput(nullptr);
      delete video.data();
    }
    // A player that lost its sound server cannot be taken down: its audio
    // thread waits for the dead connection and the player waits for that
    // thread. It is left as it is, and with it what it draws into.
    void Abandon() {
      static auto* abandoned = new std::vector<std::unique_ptr<QObject>>;
      if (video) {
        video->hide();
        video->setParent(nullptr);
        abandoned->emplace_back(video.data());
      }
      abandoned->push_back(std::move(output));
      abandoned->push_back(std::move(player));
    }
    std::unique_ptr<QMediaPlayer> player;
    std::unique_ptr<QAudioOutput> output;
    int64_t to = -1;
    MediaSize natural;
    QPointer<VideoPicture> video;
    std::unique_ptr<FullScreenCloser> closer;
    int64_t lastPosition = -1;
    QElapsedTimer sinceProgress;
    bool stalled = false;
    bool awaitingEnd = false;
    bool endSeen = false;
  };

  Entry* Find(int media) {
    const auto found = media_.find(media);
    return found == media_.end() ? nullptr : &found->second;
  }
  void Watch(int media, QMediaPlayer& player) {
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &player,
                     [this, media](QMediaPlayer::MediaStatus status) {
                       if (status == QMediaPlayer::EndOfMedia) Finish(media);
                     });
    QObject::connect(&player, &QMediaPlayer::positionChanged, &player, [this, media](qint64 ms) {
      Entry* entry = Find(media);
      if (entry && entry->to >= 0 && ms >= entry->to &&
          entry->player->playbackState() == QMediaPlayer::PlayingState) {
        entry->player->pause();
        Finish(media);
      }
    });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &player,
                     [this, media](QMediaPlayer::Error, const QString& text) {
                       services_.log("error " + text.toStdString());
                       if (Failed) Failed(media);
                     });
  }
  // Reports a play's end once, however it is seen.
  void Finish(int media) {
    if (Entry* entry = Find(media)) {
      if (!entry->awaitingEnd) return;
      entry->awaitingEnd = false;
    }
    if (Ended) Ended(media);
  }
  static void StartPlaying(Entry& entry) {
    entry.lastPosition = -1;
    entry.sinceProgress.start();
    entry.awaitingEnd = true;
    entry.endSeen = false;
    entry.player->play();
  }
  static void Quiet(Entry& entry) {
    entry.awaitingEnd = false;
    entry.player->pause();
  }
  // A play whose clock stands still counts as ended, as a sound that cannot
  // start does: a script waiting for it goes on.
  // The player's own end of a medium is taken from its status too: under load
  // this Qt can lose the signal that says so.
  void EndStalledPlays() {
    std::vector<int> ended;
    std::vector<int> stalled;
    for (auto& [media, entry] : media_) {
      // Seen on two checks in a row: just after a new play the status may
      // still be the last play's end.
      const bool atEnd = entry.player->mediaStatus() == QMediaPlayer::EndOfMedia;
      if (entry.awaitingEnd && atEnd && std::exchange(entry.endSeen, true)) {
        ended.push_back(media);
        continue;
      }
      entry.endSeen = atEnd;
      if (entry.player->playbackState() != QMediaPlayer::PlayingState) continue;
      const int64_t position = entry.player->position();
      if (entry.lastPosition < 0 || std::abs(position - entry.lastPosition) > kStallJitterMs ||
          !entry.sinceProgress.isValid()) {
        entry.lastPosition = position;
        entry.sinceProgress.start();
      } else if (entry.sinceProgress.hasExpired(kStallLimitMs)) {
        stalled.push_back(media);
      }
    }
    for (int media : ended) Finish(media);
    for (int media : stalled) {
      if (Entry* entry = Find(media)) {
        entry->stalled = true;
        entry->player->pause();
      }
      services_.log("stalled " + std::to_string(media));
      Finish(media);
    }
  }
  void CloseFullScreen(int media) {
    Entry* entry = Find(media);
    if (!entry) return;
    Quiet(*entry);
    if (entry->video) entry->video->hide();
    // Dropped later: this runs inside the closer's own filter.
    entry->closer.release()->deleteLater();
    if (Stopped) Stopped(media);
  }
  void OnWaveState(QAudio::State state) {
    if (state != QAudio::IdleState || !waveSink_) return;
    if (waveLoops_ && waveBuffer_) {
      QTimer::singleShot(0, waveSink_.get(), [this] {
        if (!waveSink_ || !waveBuffer_) return;
        waveBuffer_->seek(0);
        waveSink_->start(waveBuffer_.get());
      });
      return;
    }
    waveSink_->stop();
  }
  std::map<int, Entry> media_;
  std::deque<std::map<int, Entry>::node_type> retiring_;
  int lastId_ = 0;
  QByteArray waveData_;
  std::unique_ptr<QBuffer> waveBuffer_;
  std::unique_ptr<QAudioSink> waveSink_;
  bool waveLoops_ = false;
  const MediaPlayerServices services_;
  QTimer stallWatch_;
};

}  // namespace

}  // namespace qz

extern "C" __attribute__((visibility("default"))) qz::MediaPlayback* QuazorMakeMediaPlayer(
    int version, const qz::MediaPlayerServices* services) {
  static_assert(std::is_same_v<decltype(QuazorMakeMediaPlayer), qz::MakeMediaPlayerFunction>);
  if (version != qz::kMediaPlayerModuleVersion || !services) return nullptr;
  qz::ChooseMediaBackend();
  qz::SilenceWorkingNotes();
  return new qz::QtMediaPlayer(*services);
}
