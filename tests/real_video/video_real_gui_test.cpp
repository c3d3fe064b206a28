// The video command on the real media backend (Qt Multimedia) with a clip that
// ffmpeg makes at test time, 64 x 48 pixels and one second long (Motion JPEG): the natural
// size comes from the medium, a waiting play returns after the clip, and an
// Escape pressed meanwhile breaks a play that would repeat without end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include "core/views/view_registry.h"
#include "media/media_system.h"
#include "media/register_media.h"
#include "media/video/video_cmd.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "support/view_fixture.h"

namespace qz::test {
namespace {

class RealVideo : public ViewFixture {
 protected:
  RealVideo() {
    qunsetenv("QUAZOR_MEDIA");
    // Qt's FFmpeg media backend: the GStreamer one fails a clip without sound
    // when no sound server answers, as on a test machine.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    RegisterMedia();
    MediaSys().notifySink = [this](int code) { notes_.push_back(code); };
    StartRun();
    view_ = NewView("Kino");
    view_->Form().SetInnerMm(60, 40);
    Views().gCurrentView = view_;
    Pump();
  }
  ~RealVideo() override { MediaSys().interpreter.reset(); }

  // The clip, made by ffmpeg; "" when there is no ffmpeg.
  std::string MakeClip() const {
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty()) return {};
    // Motion JPEG in AVI: the media backends decode it with their base plug-ins.
    const QString path = QString::fromStdString(tree_.Path("test.avi"));
    QProcess process;
    process.start(ffmpeg, {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=10", "-t",
                           "1", "-c:v", "mjpeg", "-y", path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return path.toStdString();
  }
  static void Video(const std::vector<std::string>& options) {
    clScriptLine line;
    for (const std::string& option : options) line.SetOption(option.substr(0, 1), option.substr(1), true);
    VideoCmd(line);
  }

  std::shared_ptr<F_View> view_;
  std::vector<int> notes_;
};

TEST_F(RealVideo, PlaysAGeneratedClipOffscreen) {
  const std::string clip = MakeClip();
  if (clip.empty()) GTEST_SKIP() << "no ffmpeg";
  Video({" " + clip, "I"});
  ASSERT_TRUE(VideoReady());
  EXPECT_EQ(CurrentScript().Variables->GetVar("Video.Breite"), "16.9");
  EXPECT_EQ(CurrentScript().Variables->GetVar("Video.H\xF6he"), "12.7");
  CloseVideo();

  // A waiting play comes back by itself once the clip has ended, and closes it.
  Video({" " + clip});
  EXPECT_FALSE(VideoReady());
  EXPECT_EQ(notes_.back(), 1);

  // Repeated without end: only Escape ends the wait.
  QTimer::singleShot(700, view_->Form().Widget(), [widget = view_->Form().Widget()] {
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  });
  Video({" " + clip, "E"});
  EXPECT_FALSE(VideoReady());
  EXPECT_EQ(notes_.back(), 4);
  EXPECT_TRUE(Dialogs().empty());
}

}  // namespace
}  // namespace qz::test
