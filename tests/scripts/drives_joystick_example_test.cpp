// The drives and joystick example as a user runs it: a window lists the drives
// with label, type and free space and shows a joystick's axes and buttons as
// they change. The test puts a timer in front of the example whose label shows
// the window's two texts in a box after a while and closes the window; the
// joystick is a fake one, read from a file the test writes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/temp_tree.h"

namespace qz::test {
namespace {

std::string ExampleWithReportingTimer(const ScriptHarness& harness) {
  std::ifstream in(std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/drives_joystick.QZ4",
                   std::ios::binary);
  std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const size_t header = script.find("V81\r\n");
  EXPECT_NE(header, std::string::npos);
  if (header == std::string::npos) return {};
  script.insert(header + 5, Assign("TIMER(Zu).EREIGNIS", "Zu") + "\r\n" +
                                Assign("TIMER(Zu).START", "700") + "\r\n");
  for (const std::string& line :
       {Label("Zu"), Assign("TIMER(Zu).STOPP", "1"),
        Line("3", {" [Anzeige.ELEMENT(Info).TEXT]", "TLaufwerke"}),
        Line("3", {" [Anzeige.ELEMENT(Stick).TEXT]", "TJoystick"}), Line("39", {"U"}), Return()}) {
    script += line + "\r\n";
  }
  const std::string path = harness.Folder() + "beispiel.QZ4";
  std::ofstream(path, std::ios::binary) << script;
  return path;
}

class DrivesJoystickExample : public ::testing::Test {
 protected:
  DrivesJoystickExample() {
    harness_.SetEnvironment("QUAZOR_DRIVE_D", drive_.Path());
    harness_.SetEnvironment("QUAZOR_JOYSTICK_FAKE", drive_.Path("sticks.txt"));
  }
  ScriptRun Run() {
    const std::string path = ExampleWithReportingTimer(harness_);
    const ScriptRun run = harness_.Run({path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.dialogs.size(), 2u) << run.err;
    return run;
  }

  TempTree drive_;
  ScriptHarness harness_;
};

TEST_F(DrivesJoystickExample, ListsTheDrivesAndShowsTheJoystick) {
  drive_.Write("sticks.txt",
               "name=Testpad\nbuttons=4\npressed=2,3\nX=0..255:255\nY=0..255:0\nhat=0,1\n");
  const ScriptRun run = Run();
  ASSERT_EQ(run.dialogs.size(), 2u);
  EXPECT_EQ(run.dialogs[0].title, "Laufwerke");
  // One line a drive, C: and the test's D: among them.
  const std::regex lines(
      "(([A-Z]):\\\\  Name: [^\r\n]*  Typ: [2-6]  frei: [0-9]+ Bytes\r\n)*"
      "C:\\\\  Name: [^\r\n]*  Typ: [2-6]  frei: [0-9]+ Bytes\r\n"
      "D:\\\\  Name: [^\r\n]*  Typ: [2-6]  frei: [0-9]+ Bytes\r\n"
      "(([A-Z]):\\\\  Name: [^\r\n]*  Typ: [2-6]  frei: [0-9]+ Bytes\r\n)*");
  EXPECT_TRUE(std::regex_match(run.dialogs[0].text, lines)) << run.dialogs[0].text;
  EXPECT_EQ(run.dialogs[1].text,
            "Testpad\r\nX 65535  Y 0  Z 0  R 0  U 0  V 0\r\nPOV 18000  Kn\xC3\xB6pfe 6 von 4");
}

TEST_F(DrivesJoystickExample, SaysWhenThereIsNoJoystick) {
  const ScriptRun run = Run();
  ASSERT_EQ(run.dialogs.size(), 2u);
  EXPECT_EQ(run.dialogs[1].title, "Joystick");
  EXPECT_EQ(run.dialogs[1].text, "kein Joystick");
}

}  // namespace
}  // namespace qz::test
