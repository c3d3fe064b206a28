// The program without its modules, or with modules that others may change: a
// medium cannot be opened, as without a sound device, JScript is not there, as
// without a script engine, and no camera can be connected, as without one; the
// script goes on and ends normally, and the standard error stream names each
// module and why it was not opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/planted_code.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kModules[] = {"quazor_media_player.so", "quazor_javascript.so",
                                    "quazor_camera.so"};

// A small valid RIFF/WAVE file: one channel, 8 kHz, 16 bit, 800 samples of silence.
std::string SilentWave() {
  const auto le = [](uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
  };
  const uint32_t data = 1600;
  return "RIFF" + le(36 + data, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) +
         le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

TEST(MissingModules, MediaJScriptAndCameraAnswerAsWithoutDeviceOrEngine) {
  struct Case {
    const char* what;
    bool modulesFolder;
    mode_t moduleMode;
    const char* reason;
  };
  const Case cases[] = {
      {"no modules folder", false, 0, ": missing"},
      {"modules its group may change", true, 0775, ": refused"},
  };
  for (const Case& c : cases) {
    ScriptHarness harness;
    const std::string program = harness.Folder() + "quazor";
    fs::copy_file(QUAZOR_BINARY, program);
    if (c.modulesFolder) {
      fs::create_directory(harness.Folder() + "modules");
      for (const char* module : kModules) {
        const std::string copy = harness.Folder() + "modules/" + module;
        PlantCodeFile(fs::path(QUAZOR_BINARY).parent_path() / "modules" / module, copy);
        ASSERT_EQ(::chmod(copy.c_str(), c.moduleMode), 0);
      }
    }
    // The same sound bytes as a waveform sound, which stays silent, and as a
    // medium, which cannot be opened.
    for (const char* name : {"stille.wav", "stille.ogg"})
      std::ofstream(harness.Folder() + name, std::ios::binary) << SilentWave();
    harness.SetAnswers({"Ignorieren", "OK", "Ignorieren"});
    const std::string script = harness.WriteScript(
        "t.QZ4",
        {"^Test", "V81", Line("14", {" " + harness.Folder() + "stille.wav", "W"}),
         Line("14", {" " + harness.Folder() + "stille.ogg", "F"}), Trace("[MULTIMEDIAFEHLER]"),
         Line("53", {" ", "J", "\xC2\xAFVar(\"r\", \"gelaufen\");"}), Trace("r=[r]"),
         Trace("[Qz.AUFNAHME.ANBINDEN(0)]"), ShowTraceAndEnd()});
    const ScriptRun run = harness.Run({script}, program);
    EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
    ASSERT_EQ(run.dialogs.size(), 4u) << c.what << ": " << run.err;
    EXPECT_EQ(run.dialogs[0].title, "Multimedia-Fehler") << c.what;
    EXPECT_EQ(run.dialogs[1].title, "Fehler") << c.what;
    EXPECT_EQ(run.dialogs[1].text,
              "Die gew\xC3\xBCnscht Skriptsprache steht nicht zur Verf\xC3\xBCgung!")
        << c.what;
    EXPECT_EQ(run.dialogs[2].text, "Capture-Ger\xC3\xA4t 0 konnte nicht eingebunden werden\r\n")
        << c.what;
    // The medium's reason is kept, the code never ran, no camera was connected.
    const std::string trace = ShownTrace(run);
    EXPECT_NE(trace.find("Das Medium kann nicht ge\xC3\xB6"
                         "ffnet werden"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find(";r=;0;"), std::string::npos) << trace;
    for (const char* module : kModules) {
      EXPECT_NE(run.err.find(std::string(module) + c.reason), std::string::npos)
          << c.what << ": " << run.err;
    }
  }
}

}  // namespace
}  // namespace qz::test
