// Code is loaded only from files nobody but their owner (or root) may change:
// libraries beside a script, DLL plug-ins, extension scripts and object
// plug-ins, tried in real runs with files that belong to another user. Files
// are given to the user "nobody" with chown, so these tests need root and are
// skipped without it. Every refusal says on stderr which file and why.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/planted_code.h"
#include "support/program_with_plugins.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

uid_t NobodyId() {
  const passwd* entry = ::getpwnam("nobody");
  return entry ? entry->pw_uid : 65534;
}

void GiveToNobody(const std::string& path) {
  ASSERT_EQ(::lchown(path.c_str(), NobodyId(), static_cast<gid_t>(-1)), 0) << path;
}

void SetFileMode(const std::string& path, mode_t mode) {
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string MarkerCall(const std::string& library) {
  return "[Qz.SYSTEM.DLLAUFRUF " + library + ";marker_fixture_answer]";
}

class CodeLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "files of another user need root to make";
    harness_.SetEnvironment("QUAZOR_MARKER_FILE", marker_);
    // A shared folder anyone may write, as /tmp or a Downloads folder is.
    fs::create_directory(shared_);
    SetFileMode(shared_, 01777);
  }

  // Lines run from a script in the shared folder, the trace shown at the end.
  ScriptRun RunShared(std::vector<std::string> lines, const std::string& program = {}) {
    lines.insert(lines.begin(), {"^Test", "V81"});
    lines.push_back(ShowTraceAndEnd());
    const std::string script = harness_.WriteScript("geteilt/haupt.QZ4", lines);
    return harness_.Run({script}, program);
  }

  size_t Marks() const {
    std::ifstream file(marker_);
    std::string line;
    size_t marks = 0;
    while (std::getline(file, line)) ++marks;
    return marks;
  }

  ScriptHarness harness_;
  std::string shared_ = harness_.Folder() + "geteilt/";
  std::string marker_ = harness_.Folder() + "marken.log";
};

TEST_F(CodeLoading, APlantedLibraryBesideTheScriptNeverRunsTheUsersOwnDoes) {
  PlantCodeFile(QUAZOR_MARKER_FIXTURE, shared_ + "libeigen.so");
  PlantCodeFile(QUAZOR_MARKER_FIXTURE, shared_ + "libfremd.so");
  GiveToNobody(shared_ + "libfremd.so");
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run =
      RunShared({Trace(MarkerCall("libeigen.so")), Trace(MarkerCall("libfremd.so"))});
  EXPECT_EQ(ShownTrace(run), "4242;;");
  // The planted library's constructor never ran; the user's own did, once.
  EXPECT_EQ(Marks(), 1u);
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_NE(run.dialogs[0].title.find("LoadLibrary"), std::string::npos);
  EXPECT_NE(run.dialogs[0].text.find("libfremd.so"), std::string::npos);
  EXPECT_EQ(Occurrences(run.err, "libfremd.so: refused: it belongs to another user"), 1u)
      << run.err;
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(CodeLoading, BadLibraryFilesAreRefusedOrNotFoundNeverLoaded) {
  PlantCodeFile(QUAZOR_MARKER_FIXTURE, shared_ + "libfremd.so");
  GiveToNobody(shared_ + "libfremd.so");
  fs::create_directory(shared_ + "sub");
  // A link beside the script, a hard link to another user's file, a file
  // others may write, the user's file in a folder another user owns.
  fs::create_symlink(QUAZOR_MARKER_FIXTURE, shared_ + "liblink.so");
  fs::create_hard_link(shared_ + "libfremd.so", shared_ + "libhart.so");
  PlantCodeFile(QUAZOR_MARKER_FIXTURE, shared_ + "liboffen.so");
  SetFileMode(shared_ + "liboffen.so", 0777);
  const std::string foreignFolder = harness_.Folder() + "fremd/";
  fs::create_directory(foreignFolder);
  PlantCodeFile(QUAZOR_MARKER_FIXTURE, foreignFolder + "libeigen.so");
  GiveToNobody(foreignFolder);
  struct Case {
    std::string name;
    std::string said;  // on stderr; "" when the name is simply not found
  };
  const std::vector<Case> cases = {
      {"liblink.so", "liblink.so: refused: it is a symbolic link"},
      {"libhart.so", "libhart.so: refused: it belongs to another user"},
      {"liboffen.so", "liboffen.so: refused: others than its owner may change it"},
      {foreignFolder + "libeigen.so", "libeigen.so: refused: its folder belongs to another user"},
      // Relative to the script's folder, which is the current one.
      {"sub/../libfremd.so", "libfremd.so: refused: it belongs to another user"},
      {"../geteilt/libhart.so", "libhart.so: refused: it belongs to another user"},
      {std::string(4000, 'x') + ".so", ""},
      {"lib" + std::string(300, 'y') + "/../libfremd.so", ""},
  };
  std::vector<std::string> lines;
  for (const Case& c : cases) lines.push_back(Trace(MarkerCall(c.name)));
  harness_.SetAnswers(std::vector<std::string>(cases.size(), "Ignorieren"));
  const ScriptRun run = RunShared(lines);
  EXPECT_EQ(ShownTrace(run), std::string(cases.size(), ';'));
  EXPECT_EQ(Marks(), 0u);
  EXPECT_EQ(run.dialogs.size(), cases.size() + 1) << run.err;
  for (const Case& c : cases) {
    if (c.said.empty()) continue;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.said << "\n" << run.err;
  }
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(CodeLoading, ASystemLibraryNamedByItsPathOrLeftToTheLoaderStillLoads) {
  // A link in the system's folders is followed when the script names the path.
  const ScriptRun run = RunShared({
      Trace("[Qz.SYSTEM.DLLAUFRUF libc.so.6;abs;-7]"),
      Trace("[Qz.SYSTEM.DLLAUFRUF /lib/x86_64-linux-gnu/libc.so.6;abs;-8]"),
  });
  EXPECT_EQ(ShownTrace(run), "7;8;") << run.err;
  EXPECT_EQ(run.exitCode, 0);
}

// A copy of the program in a folder of its own with plug-in files beside it.
class ProgramFolderCode : public CodeLoading {
 protected:
  void SetUp() override {
    CodeLoading::SetUp();
    if (IsSkipped()) return;
    fs::create_directory(programFolder_);
    SetFileMode(programFolder_, 0755);
    fs::copy_file(QUAZOR_BINARY, programFolder_ + "quazor");
  }
  ScriptRun RunProgram(std::vector<std::string> lines) {
    return RunShared(std::move(lines), programFolder_ + "quazor");
  }
  std::string programFolder_ = harness_.Folder() + "programm/";
};

TEST_F(ProgramFolderCode, PluginsAndExtensionsOthersMayChangeArePassedOverWithTheirLine) {
  PlantCodeFile(QUAZOR_PLUGIN_FIXTURE, programFolder_ + "QzPIOffen.qzd");
  SetFileMode(programFolder_ + "QzPIOffen.qzd", 0777);
  PlantCodeFile(QUAZOR_PLUGIN_FIXTURE, programFolder_ + "QzPIFremd.qzd");
  GiveToNobody(programFolder_ + "QzPIFremd.qzd");
  harness_.WriteScript("Qzt_Fremd.qz4",
                       {"^Test", "V81", Label("Objekt(Fremd)_Start"), Label("Objekt(Fremd)_Ende")});
  fs::rename(harness_.Folder() + "Qzt_Fremd.qz4", programFolder_ + "Qzt_Fremd.qz4");
  GiveToNobody(programFolder_ + "Qzt_Fremd.qz4");
  const ScriptRun run = RunProgram({Trace("[Qz.PLUGIN.ANZAHL]"), Trace("[Qz.QZTENSION.ANZAHL]")});
  // Only the built-in agent plug-in; no extension.
  EXPECT_EQ(ShownTrace(run), "1;0;");
  EXPECT_EQ(Occurrences(run.err, "QzPIOffen.qzd: refused: others than its owner may change it"), 1u)
      << run.err;
  EXPECT_EQ(Occurrences(run.err, "QzPIFremd.qzd: refused: it belongs to another user"), 1u)
      << run.err;
  EXPECT_EQ(Occurrences(run.err, "Qzt_Fremd.qz4: refused: it belongs to another user"), 1u)
      << run.err;
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(ProgramFolderCode, ASecondPluginOfATakenNumberIsNamedOnStderr) {
  // Both copies of the fixture declare the command number 77.
  PlantCodeFile(QUAZOR_PLUGIN_FIXTURE, programFolder_ + "QzPIErst.qzd");
  PlantCodeFile(QUAZOR_PLUGIN_FIXTURE, programFolder_ + "QzPINoch.qzd");
  const ScriptRun run = RunProgram({Trace("[Qz.PLUGIN.ANZAHL]")});
  EXPECT_EQ(ShownTrace(run), "2;");
  EXPECT_EQ(Occurrences(run.err, "QzPINoch.qzd: not registered: command number 77 is taken"), 1u)
      << run.err;
}

TEST_F(ProgramFolderCode, ARefusedInstanceFolderIsNamedOnce) {
  struct Case {
    const char* what;
    const char* said;
  };
  const Case cases[] = {
      {"link", "it is a symbolic link"},
      {"fremd", "it belongs to another user"},
      {"offen", "it is open to others"},
  };
  for (const Case& c : cases) {
    const std::string runtime = harness_.Folder() + "laufzeit-" + c.what + "/";
    fs::create_directory(runtime);
    const std::string folder = runtime + "quazor";
    if (std::string(c.what) == "link") {
      fs::create_directory(runtime + "ziel");
      SetFileMode(runtime + "ziel", 0700);
      fs::create_directory_symlink(runtime + "ziel", folder);
    } else {
      fs::create_directory(folder);
      SetFileMode(folder, std::string(c.what) == "offen" ? 0755 : 0700);
      if (std::string(c.what) == "fremd") GiveToNobody(folder);
    }
    harness_.SetEnvironment("XDG_RUNTIME_DIR", runtime.substr(0, runtime.size() - 1));
    const ScriptRun run = RunShared({Trace("ok")});
    EXPECT_EQ(ShownTrace(run), "ok;") << c.what;
    EXPECT_EQ(Occurrences(run.err, folder + ": not used for messages between programs: " + c.said),
              1u)
        << c.what << "\n"
        << run.err;
  }
}

TEST(ObjectPluginFiles, APluginOthersMayChangeIsNamedOnStderr) {
  const auto app = ProgramWithPlugins({{QUAZOR_PLUGIN_DIR "/quazor_test_objects.so", "offen.so"}});
  const std::string plugin = app->Path() + "/plugins/offen.so";
  ASSERT_EQ(::chmod(plugin.c_str(), 0666), 0);
  ScriptHarness harness;
  harness.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness.Run(
      {harness.WriteScript(
          "t.QZ4",
          {"^Test", "V81", Assign("OLEOBJEKT(T)", "QuazorTest.Collection"), ShowTraceAndEnd()})},
      app->Path() + "/quazor");
  EXPECT_EQ(Occurrences(run.err, "offen.so: refused: others than its owner may change it"), 1u)
      << run.err;
}

// The example DLL plug-in, built from the header's words as the README says,
// expands a text whose length it first asks for with a NULL buffer and reads
// colours in the script's own forms.
TEST(SdkExample, TheExampleBuiltAsTheReadmeSaysUsesGetColorAndSubst) {
  ScriptHarness harness;
  const std::string programFolder = harness.Folder() + "programm/";
  fs::create_directory(programFolder);
  fs::copy_file(QUAZOR_BINARY, programFolder + "quazor");
  const std::string source = fs::path(QUAZOR_TEST_SOURCE_DIR).parent_path().string();
  const std::string build = "cd '" + source + "' && cc -shared -fPIC -I sdk -o '" + programFolder +
                            "QzPIBeispiel.qzd' examples/plugin/beispiel.c";
  ASSERT_EQ(std::system(build.c_str()), 0) << build;
  const std::string longText(3000, 'a');
  const ScriptRun run = harness.Run(
      {harness.WriteScript(
          "t.QZ4",
          {"^Test", "V81", Assign("x", "welt"), Assign("lang", longText),
           Fields({"80", "0", "hallo [x]"}), Trace("[beispiel]"), Fields({"80", "0", "[lang]!"}),
           Trace("[beispiel]"), Trace("[Qz.Beispiel.Farbe $RGB(255;0;0)]"),
           Trace("[Qz.Beispiel.Farbe $255]"), Trace("[Qz.Beispiel.Farbe 12]"),
           Trace("[Qz.Beispiel.Farbe $&HFF0000]"), Trace("[Qz.Beispiel.Farbe $FF0000]"),
           Trace("[Qz.Beispiel.Anzahl]"), ShowTraceAndEnd()})},
      programFolder + "quazor");
  // A text longer than any fixed buffer comes through whole.
  EXPECT_EQ(ShownTrace(run), "HALLO WELT;" + std::string(3000, 'A') + "!;255;255;255;16711680;0;2;")
      << run.err;
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
}  // namespace qz::test
