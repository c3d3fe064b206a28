// The program installed without the libraries its package only recommends: a
// script that uses none of them hears of none, and the first use of each says
// in one line on stderr which package brings it; the script goes on. The
// libraries are made missing by stand-ins on the library path that the loader
// cannot load (they need a library that is not installed); a damaged file is
// named for installing its package again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/planted_code.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSoundLibraries[] = {"libasound.so.2", "libfluidsynth.so.3"};
constexpr const char* kRecommendedLibraries[] = {"libasound.so.2",   "libfluidsynth.so.3",
                                                 "libcanberra.so.0", "libffi.so.8",
                                                 "libcups.so.2",     "libmspack.so.0"};

std::string Beep() { return Line("14", {" 440", "B"}); }
std::vector<std::string> MidiNote() {
  return {Line("14", {"T0", "V80", "N60"}), Line("31", {"P0.2"}), Line("14", {"N0"})};
}

// Makes the harness's runs find stand-ins (or damaged files) for the libraries.
void Without(ScriptHarness& harness, const std::vector<const char*>& libraries,
             bool damaged = false) {
  const std::string folder = harness.Folder() + "lib/";
  fs::create_directories(folder);
  for (const char* library : libraries) {
    if (damaged) {
      std::ofstream(folder + library) << "kein ELF";
    } else {
      PlantCodeFile(QUAZOR_LIBRARY_STAND_IN, folder + library);
    }
  }
  harness.SetEnvironment("LD_LIBRARY_PATH", folder);
  // No sound server to play through instead.
  harness.SetEnvironment("PULSE_SERVER", "unix:" + harness.Folder() + "kein-server");
}

// Runs the lines and a box after them: the script goes on to its end.
ScriptRun RunOn(ScriptHarness& harness, std::vector<std::string> lines) {
  lines.push_back(Line("3", {" weiter"}));
  lines.push_back(End());
  const ScriptRun run = harness.RunLines(lines);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
  return run;
}

size_t LineCount(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(MissingLibraries, AScriptThatUsesNoneHearsOfNone) {
  ScriptHarness harness;
  Without(harness, {std::begin(kRecommendedLibraries), std::end(kRecommendedLibraries)});
  // The sounds are there, in a label never called: a script's MIDI gets ready
  // at its start, and that is no use yet.
  std::vector<std::string> lines = {Line("3", {" ohne Ton"}), End(), Label("Nie"), Beep()};
  for (const std::string& line : MidiNote()) lines.push_back(line);
  lines.push_back(Return());
  const ScriptRun run = harness.RunLines(lines);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
}

TEST(MissingLibraries, EachUseNamesThePackagesItNeedsInOneLine) {
  struct Case {
    const char* what;
    std::vector<const char*> missing;
    std::vector<std::string> lines;
    std::vector<const char*> named;
  };
  const std::vector<Case> cases = {
      {"a beep without the sound theme's player",
       {std::begin(kRecommendedLibraries), std::end(kRecommendedLibraries)},
       {Beep(), Beep()},
       {"libcanberra.so.0", "(apt install libcanberra0)"}},
      {"a beep whose player has no ALSA",
       {std::begin(kSoundLibraries), std::end(kSoundLibraries)},
       {Beep()},
       {"libasound.so.2", "(apt install libasound2)"}},
      {"a MIDI note",
       {std::begin(kSoundLibraries), std::end(kSoundLibraries)},
       MidiNote(),
       {"no MIDI output", "(apt install libasound2)", "(apt install libfluidsynth3)"}},
      {"a library call",
       {"libffi.so.8"},
       {Assign("r", "[Qz.SYSTEM.DLLAUFRUF libc.so.6;abs;-7]")},
       {"libffi.so.8", "(apt install libffi8)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptHarness harness;
    Without(harness, c.missing);
    const ScriptRun run = RunOn(harness, c.lines);
    EXPECT_EQ(LineCount(run.err), 1u) << run.err;
    for (const char* named : c.named) EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
  }
}

TEST(MissingLibraries, ADamagedLibraryIsNamedForInstallingItAgain) {
  ScriptHarness harness;
  Without(harness, {std::begin(kSoundLibraries), std::end(kSoundLibraries)}, true);
  const ScriptRun run = RunOn(harness, MidiNote());
  EXPECT_EQ(LineCount(run.err), 1u) << run.err;
  EXPECT_NE(run.err.find("(apt install --reinstall libasound2)"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("(apt install --reinstall libfluidsynth3)"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace qz::test
