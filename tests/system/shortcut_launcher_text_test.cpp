// Launcher texts with every character a script might put into a shortcut:
// desktop-file-validate accepts each, and the desktop-entry reader gets back
// exactly the program, arguments and comment that went in, so no text can add a
// key or a second command.
#include "system/shortcuts/launcher_text.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_tree.h"
#include "system/file_types/desktop_entry.h"

namespace qz::test {
namespace {

// desktop-file-validate's complaints about a file; nothing when it accepts it.
std::optional<std::string> ValidatorComplaints(const std::string& path) {
  QProcess validator;
  validator.start(QStringLiteral("desktop-file-validate"), {QString::fromStdString(path)});
  if (!validator.waitForFinished(10000)) return "validator did not run";
  if (validator.exitCode() == 0) return std::nullopt;
  return validator.readAllStandardOutput().toStdString() +
         validator.readAllStandardError().toStdString();
}

TEST(LauncherText, EscapesValuesAndQuotesExecWords) {
  struct Case {
    std::string word;
    std::string value;  // EscapedDesktopValue
    std::string exec;   // QuotedExecWord
  };
  const Case cases[] = {
      {"plain", "plain", "plain"},
      {"", "", "\"\""},
      {"a b", "a b", "\"a b\""},
      {"C:\\x", "C:\\\\x", "\"C:\\\\x\""},
      {"50%", "50%", "50%%"},
      {"$HOME`id`", "$HOME`id`", "\"\\$HOME\\`id\\`\""},
      {"say \"hi\"", "say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a;b|c&d", "a;b|c&d", "\"a;b|c&d\""},
      {"line\nExec=evil", "line\\nExec=evil", "\"line\nExec=evil\""},
      {"tab\tcr\r", "tab\\tcr\\r", "\"tab\tcr\r\""},
      {std::string("nul\0bell\a", 9), "nulbell", std::string("nul\0bell\a", 9)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapedDesktopValue(c.word), c.value) << c.word;
    EXPECT_EQ(QuotedExecWord(c.word), c.exec) << c.word;
  }
}

TEST(LauncherText, NastyTextsValidateAndReadBackUnchanged) {
  if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty()) {
    GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is missing";
  }
  struct Case {
    LauncherFields fields;
    std::vector<std::string> argumentsRead;  // empty: the command's arguments as given
    std::string commentRead;
  };
  const std::vector<Case> cases = {
      {{"Editor", "", "", {"/usr/bin/gedit"}, ""}, {}, ""},
      {{"Über \"Quotes\"", "Zeile 1\nExec=/bin/evil\nZeile 3", "/tmp/mit blank",
        {"/opt/my prog/run", "a b", "", "100%", "%f", "$(id)", "`id`", "x;y", "'q'", "back\\slash",
         "tab\there", "cr\rlf\nend", "<>|&*?#~()"},
        "/tmp/icon \"x\".png"},
       {},
       "Zeile 1\nExec=/bin/evil\nZeile 3"},
      {{"Steuer", std::string("bell\a\x1f", 6), "", {"/bin/echo", std::string("nul\0x", 5)}, "name"},
       {"nulx"},
       "bell"},
  };
  TempTree tree;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.name);
    const std::string text = LauncherText(c.fields);
    const std::string path = tree.Write("probe.desktop", text);
    EXPECT_EQ(ValidatorComplaints(path), std::nullopt) << text;
    EXPECT_TRUE(IsOwnLauncherText(text));
    size_t execLines = 0;
    for (size_t at = text.find("\nExec="); at != std::string::npos; at = text.find("\nExec=", at + 1)) {
      ++execLines;
    }
    EXPECT_EQ(execLines, 1u) << text;
    const std::optional<DesktopEntry> entry = ReadDesktopEntry(path);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->program, c.fields.command.front());
    const std::vector<std::string> given(c.fields.command.begin() + 1, c.fields.command.end());
    EXPECT_EQ(entry->arguments, c.argumentsRead.empty() ? given : c.argumentsRead);
    EXPECT_EQ(entry->comment, c.commentRead);
    EXPECT_EQ(entry->workingFolder, c.fields.workingFolder);
    EXPECT_EQ(entry->icon, c.fields.icon);
  }
}

TEST(LauncherText, OnlyOurMarkerLineMakesALauncherOurs) {
  struct Case {
    std::string text;
    bool ours;
  };
  const Case cases[] = {
      {LauncherText({"A", "", "", {"/bin/true"}, ""}), true},
      {"[Desktop Entry]\nType=Application\nExec=x\n", false},
      {"[Desktop Entry]\nComment=X-Quazor-Shortcut=true\n", false},
      {"[Desktop Entry]\nX-Quazor-Shortcut=truex\n", false},
      {"# X-Quazor-Shortcut=true\n[Desktop Entry]\n", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOwnLauncherText(c.text), c.ours) << c.text;
}

}  // namespace
}  // namespace qz::test
