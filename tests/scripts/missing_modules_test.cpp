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

#include "support/file_bytes.h"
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

// A copy of a module whose name for one of its libraries is changed to one no
// package has: as on a machine where the package of Qt Multimedia or Qt QML,
// which the program's package only recommends, is not installed.
void PlantWithoutLibrary(const std::string& module, const std::string& library,
                         const std::string& to) {
  std::string bytes =
      ReadFileBytes((fs::path(QUAZOR_BINARY).parent_path() / "modules" / module).string());
  std::string absent = library;
  absent.back() = 'X';
  for (size_t at = bytes.find(library); at != std::string::npos; at = bytes.find(library, at)) {
    bytes.replace(at, library.size(), absent);
  }
  std::ofstream(to, std::ios::binary) << bytes;
  ::chmod(to.c_str(), 0755);
}

TEST(MissingModules, AMissingPackageIsNamedWhenAScriptFirstNeedsIt) {
  ScriptHarness harness;
  const std::string program = harness.Folder() + "quazor";
  fs::copy_file(QUAZOR_BINARY, program);
  const std::string modules = harness.Folder() + "modules/";
  fs::create_directory(modules);
  struct Module {
    const char* file;
    const char* library;
    const char* package;
  };
  const Module kPackaged[] = {
      {"quazor_media_player.so", "libQt6Multimedia.so.6", "libqt6multimedia6"},
      {"quazor_javascript.so", "libQt6Qml.so.6", "libqt6qml6"},
      {"quazor_camera.so", "libQt6MultimediaWidgets.so.6", "libqt6multimediawidgets6"}};
  for (const Module& module : kPackaged) {
    PlantWithoutLibrary(module.file, module.library, modules + module.file);
  }
  std::ofstream(harness.Folder() + "lied.ogg", std::ios::binary) << SilentWave();
  harness.SetAnswers({"Ignorieren", "OK", "Ignorieren"});
  const std::string script = harness.WriteScript(
      "t.QZ4", {"^Test", "V81", Line("14", {" " + harness.Folder() + "lied.ogg", "F"}),
                Line("53", {" ", "J", "\xC2\xAFVar(\"r\", \"gelaufen\");"}),
                Trace("[Qz.AUFNAHME.ANBINDEN(0)]"), ShowTraceAndEnd()});
  const ScriptRun run = harness.Run({script}, program);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_GE(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Multimedia-Fehler");
  EXPECT_NE(run.dialogs[0].text.find("das Paket libqt6multimedia6 ist nicht installiert"),
            std::string::npos)
      << run.dialogs[0].text;
  EXPECT_NE(run.dialogs[1].text.find("Das Paket libqt6qml6 ist nicht installiert"),
            std::string::npos)
      << run.dialogs[1].text;
  for (const Module& module : kPackaged) {
    EXPECT_NE(run.err.find(std::string(module.file) + " needs the package " + module.package +
                           ", which is not installed"),
              std::string::npos)
        << run.err;
  }
}

}  // namespace
}  // namespace qz::test
