// Sound in a real run on the fake device: the end of a play reaches the label
// "Multimedia_Fertig" through the service window, the SOUND values follow the
// play, and a file that is no medium gives the multimedia error box.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string Sound(std::initializer_list<std::string> options) { return Line("14", options); }
std::string Wait(const std::string& seconds) { return Line("31", {"P" + seconds}); }

void MakeFile(const std::string& path) { std::ofstream(path) << "not really sound"; }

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

TEST(MediaRun, AFileThatIsNoMediumGivesTheMultimediaErrorBox) {
  ScriptHarness harness;
  harness.SetEnvironment("QUAZOR_MEDIA", "fake");
  const std::string text = harness.Folder() + "notes.txt";
  MakeFile(text);
  harness.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness.RunLines({
      Sound({" " + text, "F"}),
      Trace("[MULTIMEDIAFEHLER]"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Multimedia-Fehler");
  const std::string reason = "Das Medium kann nicht ge\xC3\xB6" "ffnet werden: unbekannter oder besch\xC3\xA4" "digter Dateityp.";
  EXPECT_NE(run.dialogs[0].text.find("Ung\xC3\xBCltiges Multimedia-Kommando (" + reason + ")"),
            std::string::npos)
      << run.dialogs[0].text;
  EXPECT_EQ(ShownTrace(run), reason + ";");
}

}  // namespace
}  // namespace qz::test
