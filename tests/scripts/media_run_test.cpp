// Sound in a real run on the fake device: the end of a play reaches the label
// "Multimedia_Fertig" through the service window, the SOUND values follow the
// play, and a file that is no medium gives the multimedia error box.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/file_bytes.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string Sound(std::initializer_list<std::string> options) { return Line("14", options); }
std::string Wait(const std::string& seconds) { return Line("31", {"P" + seconds}); }

bool MakeTone(const QString& path) {
  return QProcess::execute(
             "sox", {"-n", "-r", "44100", "-c", "2", path, "synth", "0.4", "sine", "440"}) == 0;
}

void MakeFile(const std::string& path) { std::ofstream(path) << "not really sound"; }

bool HasPulseAudioAndFfmpeg() {
  return !QStandardPaths::findExecutable("pulseaudio").isEmpty() &&
         !QStandardPaths::findExecutable("pactl").isEmpty() &&
         !QStandardPaths::findExecutable("ffmpeg").isEmpty();
}

// An MP4 with AAC sound (a 440 Hz sine) and, where asked, H.264 video (a test
// picture of 64x48 at 10 frames a second).
bool MakeClip(const QString& path, int seconds, bool withVideo) {
  QStringList args = {"-v", "error"};
  if (withVideo) args += QStringList{"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10"};
  args += QStringList{
      "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-t", QString::number(seconds)};
  if (withVideo) args += QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p"};
  args += QStringList{"-c:a", "aac", "-y", path};
  return QProcess::execute("ffmpeg", args) == 0;
}

// Plays a clip as a waiting sound, then shows it as a video on a window; the
// trace gets the multimedia error text and the video's width.
std::vector<std::string> PlayClipLines(const std::string& clip) {
  return {
      Sound({" " + clip, "W", "F"}),
      Trace("[MULTIMEDIAFEHLER]"),
      Line("39", {" Kino", "W100", "H60"}),
      Line("2", {" " + clip}),
      Trace("[Video.Breite]"),
  };
}

TEST(MediaRun, ThePlaysEndRunsMultimediaFertig) {
  ScriptHarness harness;
  harness.SetEnvironment("QUAZOR_MEDIA", "fake");
  const std::string tune = harness.Folder() + "tune.ogg";
  MakeFile(tune);
  const ScriptRun run = harness.RunLines({
      Sound({" " + tune, "F"}),
      Trace("[Qz.SOUND.L\xC3\x84UFT]"),
      Sound({"U"}),
      Trace("[Qz.SOUND.STATUS]"),
      Sound({"C"}),
      Wait("2.6"),
      Trace("[Qz.SOUND.L\xC3\x84UFT]"),
      ShowTraceAndEnd(),
      Label("Multimedia_Fertig"),
      Trace("Fertig"),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(ShownTrace(run), "1;paused;Fertig;0;");
}

// Files that are no medium: the multimedia error box, and MULTIMEDIAFEHLER
// keeps its reason.
TEST(MediaRun, BadFilesGiveTheMultimediaErrorBox) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"notes.txt",
       "Das Medium kann nicht ge\xC3\xB6"
       "ffnet werden: unbekannter oder besch\xC3\xA4"
       "digter Dateityp."},
      {"song.ogg.txt",
       "Das Medium kann nicht ge\xC3\xB6"
       "ffnet werden: unbekannter oder besch\xC3\xA4"
       "digter Dateityp."},
  };
  for (const auto& [name, reason] : cases) {
    ScriptHarness harness;
    harness.SetEnvironment("QUAZOR_MEDIA", "fake");
    const std::string file = harness.Folder() + name;
    MakeFile(file);
    harness.SetAnswers({"Ignorieren"});
    const ScriptRun run = harness.RunLines({
        Sound({" " + file, "F"}),
        Trace("[MULTIMEDIAFEHLER]"),
        ShowTraceAndEnd(),
    });
    ASSERT_EQ(run.dialogs.size(), 2u)
        << name << ": " << (run.dialogs.empty() ? run.err : run.dialogs[0].text);
    EXPECT_EQ(run.dialogs[0].title, "Multimedia-Fehler");
    EXPECT_NE(run.dialogs[0].text.find("Ung\xC3\xBCltiges Multimedia-Kommando (" + reason + ")"),
              std::string::npos)
        << run.dialogs[0].text;
    EXPECT_EQ(ShownTrace(run), reason + ";");
  }
}

// Without a sound server the real device stays silent: the script goes on and
// ends, nothing hangs.
TEST(MediaRun, NoSoundServerIsSilent) {
  if (QStandardPaths::findExecutable("sox").isEmpty()) GTEST_SKIP() << "needs sox";
  ScriptHarness harness;
  const QString folder = QString::fromStdString(harness.Folder());
  ASSERT_TRUE(MakeTone(folder + "tone.wav"));
  ASSERT_TRUE(MakeTone(folder + "tone.ogg"));
  harness.SetEnvironment("PULSE_SERVER", "unix:" + harness.Folder() + "no-such-server");
  harness.SetEnvironment("QUAZOR_MIDI_LOG", "");
  const ScriptRun run = harness.RunLines({
      Sound({" " + harness.Folder() + "tone.wav", "W", "F"}),
      Sound({" " + harness.Folder() + "tone.ogg", "W", "F"}),
      Sound({"N60"}),
      Sound({"BA"}),
      Trace("weiter"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "weiter;") << run.err;
  EXPECT_EQ(run.exitCode, 0);
}

// Without a sound server the sound theme's player plays beeps through ALSA,
// which without a sound card has eight lines to say for each: the program says
// at most one of its own for all of them.
TEST(MediaRun, BeepsWithoutASoundDeviceSayOneLineAtMost) {
  ScriptHarness harness;
  harness.SetEnvironment("PULSE_SERVER", "unix:" + harness.Folder() + "no-such-server");
  const ScriptRun run = harness.RunLines({
      Sound({" 440", "B"}),
      Sound({"BA"}),
      Sound({"BH"}),
      Trace("weiter"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "weiter;") << run.err;
  EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
  EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// Without a sound server a plain MP4 (H.264 video, AAC sound) still plays to
// its end, as sound and as video on a window: nothing is heard, nothing fails.
TEST(MediaRun, AnMp4PlaysWithoutASoundServer) {
  if (QStandardPaths::findExecutable("ffmpeg").isEmpty()) GTEST_SKIP() << "needs ffmpeg";
  ScriptHarness harness;
  const QString clip = QString::fromStdString(harness.Folder()) + "clip.mp4";
  ASSERT_TRUE(MakeClip(clip, 1, true));
  harness.SetEnvironment("PULSE_SERVER", "unix:" + harness.Folder() + "no-such-server");
  std::vector<std::string> lines = PlayClipLines(clip.toStdString());
  lines.push_back(ShowTraceAndEnd());
  const ScriptRun run = harness.RunLines(lines);
  ASSERT_EQ(run.dialogs.size(), 1u) << (run.dialogs.empty() ? run.err : run.dialogs[0].text);
  EXPECT_EQ(ShownTrace(run), ";16,9;");
  // At most Qt's one line that it found no sound server; no decoder's notes.
  EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(run.err.find("ecoder"), std::string::npos) << run.err;
  EXPECT_EQ(run.exitCode, 0);
}

// The sound player example, its buttons pressed in turn by a timer as a user
// would, on the fake device: the sound plays, pauses and resumes, the position
// is asked, the tune's notes reach the MIDI output.
TEST(MediaRun, TheSoundPlayerExampleDrivesSoundAndMidi) {
  ScriptHarness harness;
  harness.SetEnvironment("QUAZOR_MEDIA", "fake");
  harness.SetEnvironment("QUAZOR_MEDIA_LOG", harness.Folder() + "media.log");
  harness.SetEnvironment("QUAZOR_MIDI_LOG", harness.Folder() + "midi.log");
  std::string script =
      ReadFileBytes(std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/sound_player.QZ4");
  const size_t header = script.find("V81\r\n");
  ASSERT_NE(header, std::string::npos);
  script.insert(header + 5, Assign("TIMER(Zu).EREIGNIS", "Zu") + "\r\n" +
                                Assign("TIMER(Zu).START", "300") + "\r\n");
  script += Label("Zu") + "\r\n";
  for (const char* button : {"Play", "Pause", "Pos", "Weiter", "Melodie"})
    script += Line("44", {std::string(" Anzeige_Element_") + button + "_Klick"}) + "\r\n";
  script += Line("39", {"U"}) + "\r\n" + Return() + "\r\n";
  const std::string path = harness.Folder() + "player.QZ4";
  std::ofstream(path, std::ios::binary) << script;
  const ScriptRun run = harness.Run({path});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string media = ReadFileBytes(harness.Folder() + "media.log");
  for (const char* sent : {"play qzsound notify\n", "pause qzsound\n", "status qzsound position\n",
                           "resume qzsound\n", "close all\n"})
    EXPECT_NE(media.find(sent), std::string::npos) << sent << media;
  const auto note = [](int n, int velocity) {
    return std::to_string(157 + n * 256 + velocity * 65536);
  };
  EXPECT_EQ(ReadFileBytes(harness.Folder() + "midi.log"),
            "205\n" + note(60, 127) + "\n" + note(64, 127) + "\n" + note(67, 127) + "\n" +
                note(72, 127) + "\n" + note(72, 0) + "\n");
}

// The real sound path: a PulseAudio daemon of the test's own with a null sink,
// sounds made at test time with sox, and the real backend playing them; the
// plays end and raise "Multimedia_Fertig", a waiting waveform play returns.
// Skipped where the machine lacks pulseaudio or sox.
// A sound server on a private socket with only a null sink; stopped when it goes.
class NullSinkServer {
 public:
  explicit NullSinkServer(const QString& folder)
      : folder_(folder), socket_(folder + "/pulse.sock") {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", folder);
    env.insert("XDG_RUNTIME_DIR", folder);
    server_.setProcessEnvironment(env);
    server_.start("pulseaudio",
                  {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                   "--disable-shm=yes", "-L", "module-null-sink sink_name=quazor_null", "-L",
                   "module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1"});
    QDeadlineTimer deadline(5000);
    while (!QFileInfo::exists(socket_) && !deadline.hasExpired()) QThread::msleep(20);
  }
  ~NullSinkServer() {
    if (killer_.joinable()) killer_.join();
    server_.terminate();
    server_.waitForFinished(3000);
  }
  bool Ready() const { return QFileInfo::exists(socket_); }
  // Ends the server as a crash would, a while after a program's sound began to
  // play on it (the server lists the program's stream), or after half a minute.
  void KillWhilePlaying(std::chrono::milliseconds into) {
    killer_ = std::jthread(
        [pid = server_.processId(), address = Address(), into](const std::stop_token& stop) {
          const QDeadlineTimer deadline(30000);
          while (!stop.stop_requested() && !deadline.hasExpired() && !HasStream(address)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          }
          std::this_thread::sleep_for(into);
          ::kill(static_cast<pid_t>(pid), SIGKILL);
        });
  }
  // The harness's runs play on this server.
  void ServeRunsOf(ScriptHarness& harness) const {
    harness.SetEnvironment("PULSE_SERVER", Address());
    harness.SetEnvironment("XDG_RUNTIME_DIR", folder_.toStdString());
  }
  std::string Address() const { return "unix:" + socket_.toStdString(); }

 private:
  // Whether a program plays a stream on the server.
  static bool HasStream(const std::string& address) {
    QProcess pactl;
    pactl.start("pactl", {"-s", QString::fromStdString(address), "list", "short", "sink-inputs"});
    return pactl.waitForFinished(5000) && !pactl.readAllStandardOutput().trimmed().isEmpty();
  }

  QString folder_;
  QString socket_;
  QProcess server_;
  std::jthread killer_;
};

TEST(MediaSoundServer, WaveAndOggPlayIntoANullSinkAndEnd) {
  if (QStandardPaths::findExecutable("pulseaudio").isEmpty() ||
      QStandardPaths::findExecutable("sox").isEmpty())
    GTEST_SKIP() << "needs pulseaudio and sox";
  ScriptHarness harness;
  const QString folder = QString::fromStdString(harness.Folder());
  ASSERT_TRUE(MakeTone(folder + "tone.wav"));
  ASSERT_TRUE(MakeTone(folder + "tone.ogg"));
  QTemporaryDir serverHome;
  NullSinkServer server(serverHome.path());
  ASSERT_TRUE(server.Ready());
  server.ServeRunsOf(harness);
  const ScriptRun run = harness.RunLines({
      Sound({" " + harness.Folder() + "tone.ogg", "F"}),
      Wait("2"),
      Sound({" " + harness.Folder() + "tone.wav", "M", "F"}),
      Wait("2"),
      Sound({" " + harness.Folder() + "tone.wav", "W", "F"}),
      Trace("[Qz.SOUND.L\xC3\x84UFT]"),
      ShowTraceAndEnd(),
      Label("Multimedia_Fertig"),
      Trace("Fertig"),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(ShownTrace(run), "Fertig;Fertig;0;") << run.err;
  EXPECT_EQ(run.exitCode, 0);
}

// A plain MP4 (H.264 video, AAC sound) made by ffmpeg plays with the default
// setup, as sound and as video on a window, into the null sink; MIDI notes go
// there too. Nothing of it reaches stderr.
TEST(MediaSoundServer, AnMp4AndMidiNotesPlayIntoANullSinkWithoutNoise) {
  if (!HasPulseAudioAndFfmpeg()) GTEST_SKIP() << "needs pulseaudio and ffmpeg";
  ScriptHarness harness;
  const QString clip = QString::fromStdString(harness.Folder()) + "clip.mp4";
  ASSERT_TRUE(MakeClip(clip, 1, true));
  QTemporaryDir serverHome;
  NullSinkServer server(serverHome.path());
  ASSERT_TRUE(server.Ready());
  server.ServeRunsOf(harness);
  std::vector<std::string> lines = PlayClipLines(clip.toStdString());
  lines.insert(lines.end(),
               {Sound({"N60"}), Sound({"N64"}), Wait("0.3"), Sound({"N0"}), ShowTraceAndEnd()});
  const ScriptRun run = harness.RunLines(lines);
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(ShownTrace(run), ";16,9;");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exitCode, 0);
}

// The sound server dies while a medium plays and the script waits for its end:
// the play counts as ended, the script goes on and the program ends. The server
// dies once the sound plays: this Qt's FFmpeg backend cannot survive a server
// that dies in the instant between a medium's opening and its first sound.
TEST(MediaSoundServer, APlayWhoseSoundServerDiesEndsAndTheProgramEnds) {
  if (!HasPulseAudioAndFfmpeg()) GTEST_SKIP() << "needs pulseaudio and ffmpeg";
  ScriptHarness harness;
  const QString clip = QString::fromStdString(harness.Folder()) + "long.mp4";
  ASSERT_TRUE(MakeClip(clip, 20, false));
  QTemporaryDir serverHome;
  NullSinkServer server(serverHome.path());
  ASSERT_TRUE(server.Ready());
  server.ServeRunsOf(harness);
  server.KillWhilePlaying(std::chrono::milliseconds(500));
  const ScriptRun run = harness.RunLines({
      Sound({" " + clip.toStdString(), "W", "F"}),
      Trace("weiter"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(ShownTrace(run), "weiter;");
  EXPECT_EQ(run.exitCode, 0);
}

// A MIDI note rendered by the program's own synthesizer: velocity 101 (volume
// 56) peaks at about -6 dBFS, whether or not the sound font has loaded when the
// script's first line sends it.
TEST(MediaRun, AMidiNoteRendersAtANormalLevel) {
  if (QStandardPaths::findExecutable("sox").isEmpty() ||
      (!QFileInfo::exists("/usr/share/sounds/sf2/FluidR3_GM.sf2") &&
       !QFileInfo::exists("/usr/share/sounds/sf2/default-GM.sf2")))
    GTEST_SKIP() << "needs sox and a General MIDI sound font";
  ScriptHarness harness;
  const std::string wave = harness.Folder() + "note.wav";
  harness.SetEnvironment("QUAZOR_MIDI_RENDER", wave);
  const ScriptRun run = harness.RunLines({
      Sound({"V56", "N60"}),
      Trace("weiter"),
      Wait("1.5"),
      Sound({"N0"}),
      Wait("0.2"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "weiter;");
  EXPECT_EQ(run.err, "");
  QProcess sox;
  sox.start("sox", {QString::fromStdString(wave), "-n", "stats"});
  ASSERT_TRUE(sox.waitForFinished(30000));
  const QString stats = QString::fromUtf8(sox.readAllStandardError());
  const qsizetype at = stats.indexOf("Pk lev dB");
  ASSERT_GE(at, 0) << stats.toStdString();
  const double peak = stats.mid(at + 9).simplified().section(' ', 0, 0).toDouble();
  EXPECT_GT(peak, -9.0) << stats.toStdString();
  EXPECT_LT(peak, -3.0) << stats.toStdString();
}

}  // namespace
}  // namespace qz::test
