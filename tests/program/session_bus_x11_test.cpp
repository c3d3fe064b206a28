// A run on a display without a session bus starts no bus of its own: libdbus
// would start one for the display (dbus-launch --autolaunch) as soon as Qt asks
// for the session bus, which it does when a window shows; the daemon would stay
// running after the program ended and own the display's bus selection.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

// The selection through which dbus-launch finds the bus it started for this
// user on this display.
std::string BusSelection() {
  std::string machine;
  std::ifstream("/etc/machine-id") >> machine;
  const char* user = std::getenv("USER");
  return "_DBUS_SESSION_BUS_SELECTION_" + std::string(user ? user : "root") + "_" + machine;
}

TEST(SessionBusRun, ARunOnADisplayWithoutASessionBusStartsNoBus) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs the test display";
  const std::string selection = BusSelection();
  ASSERT_FALSE(X11SelectionOwned(selection))
      << "a bus was started on the test display before this test (by an earlier test?)";
  ScriptHarness harness;
  // No bus address, and a runtime folder without a bus socket.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string runtimeFolder = harness.Folder() + "runtime";
  std::filesystem::create_directory(runtimeFolder);
  std::filesystem::permissions(runtimeFolder, std::filesystem::perms::owner_all);
  harness.SetEnvironment("XDG_RUNTIME_DIR", runtimeFolder);
  harness.SetEnvironment("QT_QPA_PLATFORM", "xcb");  // the test display, not offscreen
  const struct {
    const char* what;
    std::vector<std::string> lines;
  } cases[] = {
      {"a script that ends at once", {End()}},
      {"a script that waits for events first", {Line("31", {"P0.3"}), End()}},
      // Showing a window makes Qt look for the accessibility bus.
      {"a script that shows a window",
       {Line("39", {" Fenster", "W120", "H80"}), Line("31", {"P0.3"}), End()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> script = {"^Test", "V81"};
    script.insert(script.end(), c.lines.begin(), c.lines.end());
    harness.WriteScript("t.QZ4", script);
    const std::unique_ptr<QProcess> process = harness.StartOnDisplay({"t.QZ4"});
    const ScriptRun run = harness.Finish(*process);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(X11SelectionOwned(selection)) << run.err;
  }
}

}  // namespace
}  // namespace qz::test
