// The program on a display without the X extension libraries its package only
// recommends (stand-ins on the library path that the loader cannot load): a
// window shows and nothing is said of them; the first use of one (the idle time
// through the screen saver extension, the process of xlogo's window through the
// X-Resource extension) says in one line which package brings it, and the
// script goes on.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/planted_code.h"
#include "support/running_program.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/x11_input.h"

namespace qz::test {
namespace {

TEST(MissingX11Libraries, AWindowSaysNothingAndTheFirstUseNamesThePackage) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs the test display";
  ScriptHarness harness;
  const std::string folder = harness.Folder() + "lib/";
  std::filesystem::create_directories(folder);
  for (const char* library : {"libXtst.so.6", "libXi.so.6", "libXss.so.1", "libXfixes.so.3",
                              "libXrandr.so.2", "libXRes.so.1"}) {
    PlantCodeFile(QUAZOR_LIBRARY_STAND_IN, folder + library);
  }
  harness.SetEnvironment("LD_LIBRARY_PATH", folder);
  harness.SetEnvironment("QT_QPA_PLATFORM", "xcb");  // the test display, not offscreen
  const struct {
    const char* what;
    std::vector<std::string> lines;
    const char* named;  // "" when nothing is to be said
    const char* shown = "weiter";
    long errLines = 1;
  } cases[] = {
      {"a window", {Line("39", {" Fenster", "W120", "H80"}), Line("31", {"P0.3"})}, ""},
      {"the idle time",
       {Line("39", {" Fenster", "W120", "H80"}), Assign("t", "[Qz.SYSTEM.LEERLAUFZEIT]"),
        Assign("t", "[Qz.SYSTEM.LEERLAUFZEIT]")},
       "(apt install libxss1)"},
      {"the process of a window that does not name it",
       {Assign("p", "[Qz.FENSTER(#KLASSE=XLogo).PROZESSID]"),
        Assign("p", "[Qz.FENSTER(#KLASSE=XLogo).PROZESSID]")},
       "(apt install libxres1)",
       // Without the library the server is not asked; the search opened the
       // desktop, which names the libraries of faked input and of the pointer.
       "weiter0",
       3},
  };
  RunningProgram xlogo("xlogo", {"-geometry", "100x80+600+400"});
  ASSERT_TRUE(Xdotool({"search", "--sync", "--class", "XLogo"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> script = {"^Test", "V81"};
    script.insert(script.end(), c.lines.begin(), c.lines.end());
    script.push_back(Line("3", {" weiter[p]"}));
    script.push_back(End());
    harness.WriteScript("t.QZ4", script);
    const std::unique_ptr<QProcess> process = harness.StartOnDisplay({"t.QZ4"});
    const ScriptRun run = harness.Finish(*process);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
    EXPECT_EQ(run.dialogs[0].text, c.shown);
    if (*c.named == '\0') {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.errLines) << run.err;
      const size_t named = run.err.find(c.named);
      EXPECT_NE(named, std::string::npos) << run.err;
      EXPECT_EQ(run.err.find(c.named, named + 1), std::string::npos) << run.err;
    }
  }
}

}  // namespace
}  // namespace qz::test
