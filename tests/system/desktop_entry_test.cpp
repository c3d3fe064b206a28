// Desktop entries as the file types read them: the program of the Exec line
// (quotes, escapes, field codes) and the Icon, only in the group
// "[Desktop Entry]".
#include "system/file_types/desktop_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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

TEST(DesktopEntry, SplitsExecIntoWordsWithoutFieldCodes) {
  struct Case {
    std::string exec;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"gedit %U", {"gedit"}},
      {"  a\tb  ", {"a", "b"}},
      {"a\\b", {"a\\b"}},
      {"prog\t--x", {"prog", "--x"}},
      {"\"/opt/my prog\" \"\" 100%% x%fy", {"/opt/my prog", "", "100%", "xy"}},
      {"\"\\\"q\\\" \\$a \\`b\\` \\\\\"", {"\"q\" $a `b` \\"}},
      {"%f %F %u", {}},
      {"\"open", {"open"}},
      {"end%", {"end%"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitExecWords(c.exec), c.words) << c.exec;
}

TEST(DesktopEntry, ReadsArgumentsCommentAndPath) {
  TempTree tree;
  const std::optional<DesktopEntry> entry = ReadDesktopEntry(tree.Write(
      "x.desktop",
      "[Desktop Entry]\nExec=/bin/echo \"a b\" %f c\nComment=Zeile\\nzwei\nPath=/tmp/x\\sy\n"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->program, "/bin/echo");
  EXPECT_EQ(entry->arguments, (std::vector<std::string>{"a b", "c"}));
  EXPECT_EQ(entry->comment, "Zeile\nzwei");
  EXPECT_EQ(entry->workingFolder, "/tmp/x y");
}

}  // namespace
}  // namespace qz::test
