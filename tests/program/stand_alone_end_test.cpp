// The extracted files of a stand-alone program at the program end: those without
// a keep mark go when the program stops, the rest (DLL plug-ins) only after the
// plug-ins and libraries are released; and the shipped DLL plug-ins reach the
// list that the program entry registers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/run/program_end.h"
#include "model/script/script_state.h"
#include "platform/files/paths.h"
#include "program/program_entry.h"
#include "program/register_stand_alone.h"
#include "reader/resource_files.h"
#include "services/extension_service.h"
#include "support/run_fixture.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

class StandAloneEnd : public RunFixture {
 protected:
  // A copy as the extraction makes it, recorded in the table.
  std::string Extracted(const std::string& name, const std::string& extension, int16_t keep) {
    const std::string path = GetTempFile(extension);
    ResourceFiles().gResourceFiles.push_back({name, path, keep});
    CurrentScript().RessourceFiles.push_back(name);
    return path;
  }
};

TEST_F(StandAloneEnd, KeptFilesOutliveTheStopAndGoAtTheVeryEnd) {
  RegisterStandAlone();
  const std::string picture = Extracted("bild.bmp", "bmp", 0);
  const std::string plugin = Extracted("##PI057plug.QZD", "QZD", -1);
  std::vector<bool> whileLibrariesAreFreed;
  Extensions().FreeAllDlls = [&](int16_t) {
    whileLibrariesAreFreed = {fs::exists(picture), fs::exists(plugin)};
  };
  CurrentScript().AddLine();
  EXPECT_THROW(QuitProgram(-1), ProgramEnded);
  EXPECT_EQ(whileLibrariesAreFreed, (std::vector<bool>{false, true}));
  EXPECT_FALSE(fs::exists(plugin));
}

TEST_F(StandAloneEnd, ShippedDllPluginsReachTheEntrysList) {
  RegisterStandAlone();
  const std::string plugin = Extracted("##PI057plug.QZD", "QZD", -1);
  Extracted("anderes.txt", "txt", 0);
  Entry().gShippedDllPlugins.assign(1, std::string());
  Extensions().InstallEmbeddedPlugins();
  EXPECT_EQ(Entry().gShippedDllPlugins, (std::vector<std::string>{"", plugin}));
}

}  // namespace
}  // namespace qz::test
