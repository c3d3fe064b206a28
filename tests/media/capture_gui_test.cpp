// The AUFNAHME category on the fake camera (QUAZOR_CAMERA=fake: 320 x 240 at
// 15 frames a second) as a script uses it: a preview inside a picture element
// and its rate, the capture parameters and the audio format, snapshots to a new
// file and into a missing folder, a frame as "%WEBCAM%"; and the real backend
// on a machine without a camera.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImageReader>
#include <cstdlib>

#include "core/substitution/substitution.h"
#include "media/capture/capture.h"
#include "media/capture/register_capture.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "picture_sources/picture_names.h"
#include "picture_sources/register_picture_sources.h"
#include "pictures/scratch_box.h"
#include "support/dialog_automation.h"
#include "support/event_pump.h"
#include "support/temp_tree.h"
#include "support/view_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"
#include "windows/forms/controls/control.h"

namespace qz::test {
namespace {

class Capture : public ViewFixture {
 protected:
  Capture() {
    setenv("QUAZOR_CAMERA", "fake", 1);
    RegisterSysVars();
    RegisterWindowSysVars();
    RegisterPictureSources();
    RegisterCapture();
    dialogs_.Answer("Ignorieren\nIgnorieren\nIgnorieren\nIgnorieren\n");
  }
  ~Capture() override {
    ReleaseCaptureObject();
    unsetenv("QUAZOR_CAMERA");
  }
  static void Write(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value);
  }
  static std::string Read(const std::string& text) { return SubstVars(text); }
  // A shown window "Kamera" with the picture element "Bild".
  std::shared_ptr<F_View> PreviewWindow() {
    auto view = NewView("Kamera", true);
    Views().gCurrentView = view;
    forms::Control* picture = view->Form().Load(forms::ControlKind::kPicture);
    picture->SetTag("Bild");
    picture->SetGeometry({5, 5, 80, 60});
    picture->SetVisible(true);
    return view;
  }

  TempTree tree_;
  AutomatedDialogs dialogs_{tree_.Path()};
};

TEST_F(Capture, OutsideARunNothingStaysBehind) {
  EXPECT_EQ(Read("[Qz.AUFNAHME.INITIALISIERT]"), "0");
  EXPECT_FALSE(CaptureObjectExists());
  EXPECT_EQ(Read("[Qz.AUFNAHME.TREIBER(0)]"), "Testbild-Kamera");
  EXPECT_EQ(Read("[Qz.AUFNAHME.TREIBER(1)]"), "");
  EXPECT_FALSE(CaptureObjectExists());
  // No window: the rate reads 0, and frames per second, which divide by it, "".
  EXPECT_EQ(Read("[Qz.AUFNAHME.AUFNAHMERATE]"), "0");
  EXPECT_EQ(Read("[Qz.AUFNAHME.AUFNAHMEBPS]"), "");
  EXPECT_TRUE(dialogs_.Entries().empty());
}

TEST_F(Capture, PreviewInAPictureElementAtTheRateOfAnzeigebps) {
  qz::Run().gRunning = true;
  auto view = PreviewWindow();
  Write("AUFNAHME.ANZEIGE", "Kamera.Bild");
  ASSERT_TRUE(CaptureObjectExists());
  struct Case {
    std::string key, value;
    int32_t rateMs;
  };
  const std::vector<Case> cases = {{"ANZEIGEBPS", "25", 40},
                                   {"ANZEIGERATE", "100", 100},
                                   {"ANZEIGEBPS", "0", 100},
                                   {"ANZEIGEBPS", "4", 250}};
  for (const Case& c : cases) {
    Write("AUFNAHME." + c.key, c.value);
    EXPECT_EQ(EnsureCaptureObject().PreviewRate(), c.rateMs) << c.key << " " << c.value;
  }
  Write("AUFNAHME.ANZEIGEBPS", "20");
  EXPECT_EQ(Read("[Qz.AUFNAHME.STATUS.LIVE]"), "1");
  EXPECT_EQ(Read("[Qz.AUFNAHME.STATUS.BREITE]"), "320");
  EXPECT_EQ(Read("[Qz.AUFNAHME.STATUS.H\xD6HE]"), "240");
  EXPECT_EQ(Read("[Qz.AUFNAHME.VERBUNDEN]"), "1");
  EXPECT_TRUE(PumpUntil([] { return std::stoi(Read("[Qz.AUFNAHME.STATUS.BILD]")) >= 5; }));
  Write("AUFNAHME.STOPP", "2");
  EXPECT_EQ(Read("[Qz.AUFNAHME.STATUS.LIVE]"), "0");
  qz::Run().gRunning = false;
}

TEST_F(Capture, ParametersAndAudioFormat) {
  qz::Run().gRunning = true;
  Read("[Qz.AUFNAHME.INITIALISIEREN]");
  Write("AUFNAHME.TREIBER", "0");
  struct Case {
    std::string write, value, read, expected;
  };
  const std::vector<Case> cases = {
      {"AUFNAHMEEINSTELLUNG.ZEITLIMIT", "10", "EINSTELLUNG.ZEITLIMIT", "10"},
      {"AUFNAHMEEINSTELLUNG.MITZEITLIMIT", "-1", "EINSTELLUNG.MITZEITLIMIT", "1"},
      {"AUFNAHMEEINSTELLUNG.ABBRUCHTASTE", "32", "EINSTELLUNG.ABBRUCHTASTE", "32"},
      {"AUFNAHMEBPS", "25", "AUFNAHMERATE", "40"},
      {"AUFNAHMERATE", "100", "AUFNAHMEBPS", "10"},
      {"AUDIO.HERTZ", "3999", "AUDIO.HERTZ", "11025"},
      {"AUDIO.HERTZ", "22050", "AUDIO.HERTZ", "22050"},
      {"AUDIO.HERTZ", "100001", "AUDIO.HERTZ", "22050"},
      {"AUDIO.KAN\xC4LE", "9", "AUDIO.KAN\xC4LE", "1"},
      {"AUDIO.KAN\xC4LE", "2", "AUDIO.KAN\xC4LE", "2"},
      {"AUDIO.BITS", "16", "AUDIO.BITS", "16"},
  };
  for (const Case& c : cases) {
    Write("AUFNAHME." + c.write, c.value);
    EXPECT_EQ(Read("[Qz.AUFNAHME." + c.read + "]"), c.expected) << c.write << " " << c.value;
  }
  // Alignment and byte rate follow the channels, bits and rate.
  EXPECT_EQ(EnsureCaptureObject().Wave().blockAlign, 4);
  EXPECT_EQ(EnsureCaptureObject().Wave().bytesPerSecond, 22050 * 4);
  qz::Run().gRunning = false;
}

TEST_F(Capture, SnapshotsAndTheWebcamPicture) {
  qz::Run().gRunning = true;
  const std::string file = tree_.Path("neu.bmp");
  Read("[Qz.AUFNAHME.INITIALISIEREN]");
  Write("AUFNAHME.TREIBER", "0");
  Write("AUFNAHME.SCHNAPPSCHUSS", file);
  QImageReader reader(QString::fromStdString(file));
  EXPECT_EQ(reader.size(), QSize(320, 240));
  Write("AUFNAHME.SCHNAPPSCHUSS", tree_.Path("fehlt/neu.bmp"));
  const std::vector<DialogEntry> boxes = dialogs_.Entries();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Schnappschuss"), std::string::npos) << boxes[0].text;
  for (const std::string name : {"%WEBCAM%", "%WEBCAM(0)%"}) {
    Scratch().TempPic.picture = Picture();
    EXPECT_TRUE(LoadPictureByName(name, -1, false)) << name;
    EXPECT_EQ(Scratch().TempPic.picture.Size(), QSize(320, 240)) << name;
  }
  qz::Run().gRunning = false;
}

TEST_F(Capture, ARecordingEndsAtTheTimeLimit) {
  qz::Run().gRunning = true;
  Read("[Qz.AUFNAHME.INITIALISIEREN]");
  Write("AUFNAHME.TREIBER", "0");
  Write("AUFNAHME.AUFNAHMEEINSTELLUNG.MITZEITLIMIT", "1");
  Write("AUFNAHME.AUFNAHMEEINSTELLUNG.ZEITLIMIT", "1");
  Write("AUFNAHME.AUFNAHME", tree_.Path("film.avi"));
  EXPECT_EQ(Read("[Qz.AUFNAHME.STATUS.AUFNAHME]"), "1");
  EXPECT_TRUE(PumpUntil([] { return Read("[Qz.AUFNAHME.STATUS.AUFNAHME]") == "0"; }));
  // Without the limit the recording runs until STOPP 1.
  Write("AUFNAHME.AUFNAHMEEINSTELLUNG.MITZEITLIMIT", "0");
  Write("AUFNAHME.AUFNAHME", "");
  EXPECT_EQ(Read("[Qz.AUFNAHME.STATUS.AUFNAHME]"), "1");
  Write("AUFNAHME.STOPP", "1");
  EXPECT_EQ(Read("[Qz.AUFNAHME.STATUS.AUFNAHME]"), "0");
  qz::Run().gRunning = false;
}

TEST_F(Capture, TheFormatDialogChoosesAFrameSize) {
  qz::Run().gRunning = true;
  Read("[Qz.AUFNAHME.INITIALISIEREN]");
  Write("AUFNAHME.TREIBER", "0");
  EXPECT_EQ(Read("[Qz.AUFNAHME.FEATURES.DIALOG.FORMAT]"), "1");
  EXPECT_EQ(Read("[Qz.AUFNAHME.FEATURES.DIALOG.QUELLE]"), "0");
  dialogs_.Answer("160 x 120\n<Abbrechen>\n12 x 34\n");
  struct Case {
    int width, height;
  };
  // Chosen; cancelled; a size the device lacks: the size stays.
  for (const Case c : {Case{160, 120}, Case{160, 120}, Case{160, 120}}) {
    Write("AUFNAHME.W\xC4HLEVIDEOFORMAT", "");
    EXPECT_EQ(Read("[Qz.AUFNAHME.STATUS.BREITE]"), std::to_string(c.width));
    EXPECT_EQ(Read("[Qz.AUFNAHME.STATUS.H\xD6HE]"), std::to_string(c.height));
  }
  const std::vector<DialogEntry> boxes = dialogs_.Entries();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].kind, "InputBox");
  EXPECT_EQ(boxes[0].title, "Videoformat");
  EXPECT_NE(boxes[0].text.find("320 x 240"), std::string::npos) << boxes[0].text;
  Scratch().TempPic.picture = Picture();
  ASSERT_TRUE(LoadPictureByName("%WEBCAM%", -1, false));
  EXPECT_EQ(Scratch().TempPic.picture.Size(), QSize(160, 120));
  qz::Run().gRunning = false;
}

TEST_F(Capture, WithoutACameraTheRealBackendReportsAndReadsNothing) {
  unsetenv("QUAZOR_CAMERA");
  if (!EnsureCaptureObject().DriverName(0).empty()) GTEST_SKIP() << "this machine has a camera";
  ReleaseCaptureObject();
  qz::Run().gRunning = true;
  // The window is made without a device; binding device 0 fails.
  EXPECT_EQ(Read("[Qz.AUFNAHME.INITIALISIEREN]"), "1");
  EXPECT_EQ(Read("[Qz.AUFNAHME.INITIALISIERT]"), "1");
  EXPECT_EQ(Read("[Qz.AUFNAHME.ANBINDEN(0)]"), "0");
  EXPECT_EQ(Read("[Qz.AUFNAHME.VERBUNDEN]"), "0");
  // The window's own frame rate: 66667 microseconds a frame.
  EXPECT_EQ(Read("[Qz.AUFNAHME.AUFNAHMEBPS]"), "15");
  EXPECT_EQ(Read("[Qz.AUFNAHME.STATUS.BREITE]"), "0");
  const std::vector<DialogEntry> boxes = dialogs_.Entries();
  ASSERT_EQ(boxes.size(), 1u);
  // The log holds the texts as UTF-8, each ending its line.
  EXPECT_EQ(boxes[0].text, "Capture-Ger\u00e4t 0 konnte nicht eingebunden werden\r\n");
  EXPECT_NE(boxes[0].title.find("Webcam-Bild"), std::string::npos) << boxes[0].title;
  Scratch().TempPic.picture = Picture();
  LoadPictureByName("%WEBCAM%", -1, false);
  EXPECT_NE(Scratch().TempPic.picture.Size(), QSize(320, 240));
  qz::Run().gRunning = false;
}

}  // namespace
}  // namespace qz::test
