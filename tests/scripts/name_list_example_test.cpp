// The name-list example a new user tries: a sorted list of names, a combo box
// of colours and a button that shows the names chosen. The test runs the
// example as it stands, with a timer put in front of it whose label chooses
// two names and a colour as a user would, presses the button and closes the
// window; the box shows the choice, and the example ends.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string ReadExample(const std::string& name) {
  std::ifstream in(std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Script lines as the file stores them: Windows-1252 bytes; the lines here are
// written in ASCII.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(NameListExample, TheButtonShowsTheChosenNamesAndColour) {
  ScriptHarness harness;
  std::string script = ReadExample("name_list.QZ4");
  const size_t header = script.find("V81\r\n");
  ASSERT_NE(header, std::string::npos);
  script.insert(header + 5,
                Lines({Assign("TIMER(Zu).EREIGNIS", "Zu"), Assign("TIMER(Zu).START", "300")}));
  script += Lines({
      Label("Zu"),
      Assign("TIMER(Zu).STOPP", "1"),
      Assign("Anzeige.ELEMENT(Namen).MARKIERT(2)", "1"),
      Assign("Anzeige.ELEMENT(Namen).MARKIERT(4)", "1"),
      Assign("Anzeige.ELEMENT(Farbe).TEXT", "Rot"),
      Assign("Anzeige.ELEMENT(Zeigen)", "1"),
      Line("39", {"U"}),
      Return(),
  });
  const std::string path = harness.Folder() + "namen.QZ4";
  std::ofstream(path, std::ios::binary) << script;
  const ScriptRun run = harness.Run({path});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Auswahl");
  EXPECT_EQ(run.dialogs[0].text,
            "Sie haben gewählt:\r\nBecker\tDora\r\nLange\tGustav\r\n\r\nLieblingsfarbe: Rot");
}

TEST(NameListExample, WithoutANameTheButtonAsksForOne) {
  ScriptHarness harness;
  std::string script = ReadExample("name_list.QZ4");
  const size_t header = script.find("V81\r\n");
  ASSERT_NE(header, std::string::npos);
  script.insert(header + 5,
                Lines({Assign("TIMER(Zu).EREIGNIS", "Zu"), Assign("TIMER(Zu).START", "300")}));
  script += Lines({
      Label("Zu"),
      Assign("TIMER(Zu).STOPP", "1"),
      Assign("Anzeige.ELEMENT(Zeigen)", "1"),
      Line("39", {"U"}),
      Return(),
  });
  const std::string path = harness.Folder() + "namen.QZ4";
  std::ofstream(path, std::ios::binary) << script;
  const ScriptRun run = harness.Run({path});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "Bitte wählen Sie zuerst einen oder mehrere Namen.");
}

}  // namespace
}  // namespace qz::test
