// Desktop entries as the file types read them: the program of the Exec line
// (quotes, escapes, field codes) and the Icon, only in the group
// "[Desktop Entry]".
#include "system/file_types/desktop_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/temp_tree.h"

namespace qz::test {
namespace {

TEST(DesktopEntry, ReadsTheProgramAndTheIconOfItsGroup) {
  struct Case {
    std::string text;
    std::optional<std::string> program;  // nothing: no entry
    std::string icon;
  };
  const Case cases[] = {
      {"[Desktop Entry]\nExec=gedit %U\nIcon=gedit\n", "gedit", "gedit"},
      {"[Desktop Entry]\r\nExec = /usr/bin/x\r\n", "/usr/bin/x", ""},
      {"[Desktop Entry]\nExec=\"/opt/mein programm/start\" --neu %f\n", "/opt/mein programm/start",
       ""},
      {"[Desktop Entry]\nExec=\"/opt/a\\\\\\\"b\" %f\n", "/opt/a\"b", ""},
      {"[Desktop Entry]\nExec=prog\\sx\n", "prog", ""},
      {"[Desktop Action neu]\nExec=falsch\nIcon=falsch\n[Desktop Entry]\nExec=richtig\n", "richtig",
       ""},
      {"[Desktop Entry]\nExec=\n", "", ""},
      {"[Desktop Entry]\nExec=\"offen\n", "offen", ""},
      {"Exec=ohne Gruppe\n", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  TempTree tree;
  for (const Case& c : cases) {
    const std::optional<DesktopEntry> entry = ReadDesktopEntry(tree.Write("x.desktop", c.text));
    ASSERT_EQ(entry.has_value(), c.program.has_value()) << c.text;
    if (!entry) continue;
    EXPECT_EQ(entry->program, *c.program) << c.text;
    EXPECT_EQ(entry->icon, c.icon) << c.text;
  }
  EXPECT_FALSE(ReadDesktopEntry(tree.Path("fehlt.desktop")));
}

}  // namespace
}  // namespace qz::test
