// What the object plug-ins beside the program cost a start: their metadata is
// read when a script first reaches the plug-ins, nothing of theirs is loaded,
// and neither is the display, until a script uses one of their classes. The
// dynamic loader's report of the files it loads tells what was loaded. Files
// whose metadata cannot be read are passed over with one line each once read,
// and the good ones beside them still work.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/unique_fd.h"
#include "platform/libraries/embedded_module.h"
#include "support/file_bytes.h"
#include "support/planted_code.h"
#include "support/program_with_plugins.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGuiLibrary = "libQt6Gui.so";
const std::string kTestObjects = std::string(QUAZOR_PLUGIN_DIR) + "/quazor_test_objects.so";

std::vector<std::string> WithHeader(std::vector<std::string> lines) {
  lines.insert(lines.begin(), {"^Test", "V81"});
  lines.push_back(ShowTraceAndEnd());
  return lines;
}

// How often a text occurs in another.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
}

const std::vector<std::string> kUsesAnObject = {
    Assign("OLEOBJEKT(T)", "QuazorTest.Collection"),
    Assign("OLEOBJEKT(T).Title", "eins"),
    Trace("[Qz.OLEOBJEKT(T).Title]"),
};

// The program as built, with the example's and the tests' object plug-ins in
// its "plugins" folder, where the README runs it.
TEST(PluginDiscoveryStart, TheBuiltProgramLoadsTheDisplayOnlyWhenAScriptUsesAPlugIn) {
  ASSERT_TRUE(fs::exists(kTestObjects));
  ScriptHarness harness;
  harness.SetEnvironment("LD_DEBUG", "files");
  const struct {
    const char* what;
    std::vector<std::string> lines;
    bool loads;
    const char* shown;
  } cases[] = {
      {"a script that only computes", {Calculate("x", "6*7"), Trace("[x]")}, false, "42;"},
      {"a script that uses an object of a plug-in", kUsesAnObject, true, "method:eins;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScriptRun run = harness.Run({harness.WriteScript("t.QZ4", WithHeader(c.lines))});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ShownTrace(run), c.shown);
    EXPECT_EQ(run.err.find(kGuiLibrary) != std::string::npos, c.loads);
    // Code is loaded through its checked descriptor, so the loader names it
    // "/proc/self/fd/N": the display's module and the one plug-in that makes the
    // class, not the example's plug-in beside it.
    size_t loadedThroughDescriptors = 0;
    for (size_t at = run.err.find("file=/proc/self/fd/"); at != std::string::npos;
         at = run.err.find("file=/proc/self/fd/", at + 1)) {
      const size_t lineEnd = run.err.find('\n', at);
      if (run.err.substr(at, lineEnd - at).find("dynamically loaded by") != std::string::npos) {
        ++loadedThroughDescriptors;
      }
    }
    EXPECT_EQ(loadedThroughDescriptors, c.loads ? 2u : 0u);
    EXPECT_EQ(run.err.find("passed over"), std::string::npos);
  }
}

TEST(PluginDiscoveryStart, FilesWithoutReadableMetadataArePassedOverWithOneLineEach) {
  const std::string good = ReadFileBytes(kTestObjects);
  // The metadata is a note: its header and name, then Qt's header and the data,
  // which become bytes no reader takes.
  const UniqueFd file(::open(kTestObjects.c_str(), O_RDONLY | O_CLOEXEC));
  const std::optional<FileSection> metadata = FindElfSection(file.Get(), ".note.qt.metadata");
  ASSERT_TRUE(metadata);
  constexpr size_t kNoteHeaderAndName = 24;
  constexpr size_t kQtHeader = 4;
  std::string garbled = good;
  for (size_t at = metadata->offset + kNoteHeaderAndName + kQtHeader;
       at < metadata->offset + metadata->size; ++at) {
    garbled[at] = '\xFF';
  }
  auto app = ProgramWithPlugins({{kTestObjects, "a_gut.so"}});
  const std::string folder = app->Path() + "/plugins/";
  WriteBytes(folder + "b_abgeschnitten.so", good.substr(0, metadata->offset + metadata->size / 2));
  WriteBytes(folder + "c_verdorben.so", garbled);
  WriteBytes(folder + "d_kein_programm.so", "kein Programm");
  PlantCodeFile(QUAZOR_PLUGIN_FIXTURE, folder + "e_ohne_metadaten.so");

  ScriptHarness harness;
  harness.SetEnvironment("LD_DEBUG", "files");
  for (const bool uses : {false, true}) {
    SCOPED_TRACE(uses ? "a script that uses an object" : "a script that only computes");
    const std::vector<std::string> lines =
        uses ? kUsesAnObject : std::vector<std::string>{Trace("ohne")};
    harness.WriteScript("t.QZ4", WithHeader(lines));
    const ScriptRun run = harness.Run({"t.QZ4"}, app->Path() + "/quazor");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ShownTrace(run), uses ? "method:eins;" : "ohne;");
    // The files are read when a script first reaches the plug-ins.
    EXPECT_EQ(Count(run.err, "passed over"), uses ? 4u : 0u) << run.err;
    for (const char* name :
         {"b_abgeschnitten.so", "c_verdorben.so", "d_kein_programm.so", "e_ohne_metadaten.so"}) {
      EXPECT_EQ(Count(run.err, std::string("plugins/") + name + " is passed over"), uses ? 1u : 0u)
          << name;
    }
    EXPECT_EQ(run.err.find("a_gut.so is passed over"), std::string::npos);
    EXPECT_EQ(run.err.find(kGuiLibrary) != std::string::npos, uses);
  }
}

}  // namespace
}  // namespace qz::test
