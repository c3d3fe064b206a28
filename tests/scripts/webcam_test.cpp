// The webcam on a machine without a camera, through the real program: the
// capture window is made without a device, so the window step succeeds and
// only binding device 0 fails, with its own message; a "%WEBCAM%" picture
// reports the device step and loads nothing (the picture's own error follows).
#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

TEST(Webcam, WithoutACameraTheWindowIsMadeAndBindingDeviceZeroFails) {
  ScriptHarness harness;
  // The real camera backend, whatever the calling environment chose.
  harness.SetEnvironment("QUAZOR_CAMERA", "");
  harness.SetAnswers({"Ignorieren", "Ignorieren", "Ignorieren"});
  const ScriptRun run = harness.RunLines({
      Trace("[Qz.AUFNAHME.TREIBER(0)]"),
      // A hidden window whose background is the camera's picture.
      Line("39", {" Kamera", "1", "P%WEBCAM%"}),
      Trace("[Qz.AUFNAHME.INITIALISIEREN]"),
      Trace("[Qz.AUFNAHME.INITIALISIERT]"),
      Trace("[Qz.AUFNAHME.ANBINDEN(0)]"),
      Trace("[Qz.AUFNAHME.VERBUNDEN]"),
      ShowTraceAndEnd(),
  });
  const std::string trace = ShownTrace(run);
  if (!trace.empty() && trace.front() != ';')
    GTEST_SKIP() << "this machine has a camera: " << trace;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // No device name; the window exists (a positive handle, initialised); the
  // device is not bound.
  EXPECT_EQ(trace, ";1;1;0;0;");
  // The picture's device step, the picture that did not load, the device step
  // of ANBINDEN, the trace.
  ASSERT_EQ(run.dialogs.size(), 4u) << run.err;
  for (size_t box : {0, 2}) {
    EXPECT_EQ(run.dialogs[box].text, "Capture-Ger\xC3\xA4t 0 konnte nicht eingebunden werden\r\n")
        << box;
    EXPECT_NE(run.dialogs[box].title.find("Webcam-Bild"), std::string::npos)
        << run.dialogs[box].title;
  }
  EXPECT_EQ(run.dialogs[1].title, "Ung\xC3\xBCltiges Bild");
  EXPECT_EQ(run.dialogs[3].title, "Beenden");
}

}  // namespace
}  // namespace qz::test
