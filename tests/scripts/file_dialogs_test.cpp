// The file command and the colour choice in real runs: the dialog log shows what
// each dialog was asked (title, filters, mode, start), the answers file chooses,
// and a message box shows what the script received.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

// The stored file-command line with its options.
std::string Choose(const std::vector<std::string>& options) {
  std::string line = "24\t0\t";
  for (const std::string& option : options) line += "\t" + option;
  return line;
}

class FileDialogs : public ::testing::Test {
 protected:
  FileDialogs() { harness_.SetEnvironment("HOME", harness_.Folder() + "home"); }

  // Runs the command with the answers and shows the variable d; the log entries.
  ScriptRun Run(const std::vector<std::string>& options, const std::vector<std::string>& answers) {
    harness_.SetAnswers(answers);
    std::vector<std::string> withVariable = options;
    withVariable.push_back("=d");
    return harness_.RunLines(
        {ExitCode("3"), Choose(withVariable), ExitCode("4"), Show("<[d]>"), End()});
  }
  std::string Folder() const { return harness_.Folder(); }

  ScriptHarness harness_;
};

const DialogEntry* Entry(const ScriptRun& run, const std::string& kind) {
  for (const DialogEntry& entry : run.dialogs) {
    if (entry.kind == kind) return &entry;
  }
  ADD_FAILURE() << "no " << kind << " entry; stderr: " << run.err;
  return nullptr;
}

std::string Shown(const ScriptRun& run) {
  const DialogEntry* box = Entry(run, "MsgBox");
  return box ? box->text : std::string();
}

TEST_F(FileDialogs, TheOptionsShapeTheFileDialog) {
  const struct {
    std::vector<std::string> options;
    std::string title;
    std::string filters;
    std::string mode;
  } cases[] = {
      {{"ETexte=*.txt\\*.log"}, "Datei w\xC3\xA4hlen", "Texte|*.txt|*.log|*.log", "open"},
      {{"E Bilder = *.png;*.jpg \\"}, "Datei w\xC3\xA4hlen", "Bilder|*.png;*.jpg", "open"},
      {{"E\\ \\"}, "Datei w\xC3\xA4hlen", "Alle Dateien|*.*", "open"},
      {{"TSichern", "S"}, "Sichern", "", "save"},
      {{"U"}, "Datei w\xC3\xA4hlen", "", "multi"},
      // A repeated U adds its flag again, which carries it out of the multi bit.
      {{"U", "U"}, "Datei w\xC3\xA4hlen", "", "open"},
      {{"M", "TErst", "TZweit"}, "Zweit", "", "open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Choose(c.options));
    const ScriptRun run = Run(c.options, {Folder() + "a.txt"});
    const DialogEntry* dialog = Entry(run, "FileDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, c.title);
    EXPECT_EQ(dialog->text, c.filters);
    EXPECT_EQ(dialog->buttons, c.mode);
    EXPECT_EQ(Shown(run), "<" + Folder() + "a.txt>");
    EXPECT_EQ(run.exitCode, 4);
  }
}

TEST_F(FileDialogs, SeveralFilesComeAsTheFolderAndQuotedNames) {
  const std::string folder = Folder() + "Texte";
  const struct {
    std::string answer;
    std::string shown;
  } cases[] = {
      {folder + "/a.txt\t" + folder + "/b.txt\t" + folder + "/c d.txt",
       "\"" + folder + "\";\"a.txt\";\"b.txt\";\"c d.txt\""},
      {folder + "/a.txt", folder + "/a.txt"},
      {folder + "/B\xC3\xBC"
                "cher und Hefte.txt",
       folder + "/B\xC3\xBC"
                "cher und Hefte.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const ScriptRun run = Run({"U"}, {c.answer});
    EXPECT_EQ(Shown(run), "<" + c.shown + ">");
  }
}

TEST_F(FileDialogs, CancellingEndsTheProgramUnlessCAsksForAnEmptyAnswer) {
  const ScriptRun ends = Run({}, {"<Abbrechen>"});
  EXPECT_EQ(ends.exitCode, 3) << ends.err;
  ASSERT_NE(Entry(ends, "FileDialog"), nullptr);
  EXPECT_EQ(Entry(ends, "FileDialog")->answer, "<Abbrechen>");
  EXPECT_EQ(ends.dialogs.size(), 1u);

  const ScriptRun empty = Run({"C"}, {"<Abbrechen>"});
  EXPECT_EQ(empty.exitCode, 4) << empty.err;
  EXPECT_EQ(Shown(empty), "<>");

  // No answer left cancels too.
  const ScriptRun none = Run({"C"}, {});
  EXPECT_EQ(Shown(none), "<>");
}

TEST_F(FileDialogs, ALongAnswerArrivesWhole) {
  const std::string name = Folder() + std::string(10000 - Folder().size(), 'x');
  const ScriptRun run = Run({}, {name});
  EXPECT_EQ(Shown(run), "<" + name + ">");
}

TEST_F(FileDialogs, AMissingStartFolderStillOpensTheDialog) {
  // V with a trailing separator names the start folder; a missing one falls back
  // to the current folder (the dialog's own test sees where it opens).
  const ScriptRun run = Run({"V" + Folder() + "fehlt\\"}, {Folder() + "b.txt"});
  EXPECT_EQ(Shown(run), "<" + Folder() + "b.txt>");
}

TEST_F(FileDialogs, TheFolderDialogStartsAtTheFolderOrBelowASpecialFolder) {
  fs::create_directories(Folder() + "sub");
  const std::string current = Folder().substr(0, Folder().size() - 1);
  const std::string documents = Folder() + "home/Documents";
  const struct {
    std::vector<std::string> options;
    std::string title;
    std::string start;
    std::string answer;
    std::string shown;
  } cases[] = {
      {{"F", "V" + Folder() + "sub"},
       "Verzeichnis w\xC3\xA4hlen",
       Folder() + "sub",
       Folder() + "sub",
       Folder() + "sub/"},
      {{"TErst", "F", "V5"},
       "Verzeichnis w\xC3\xA4hlen",
       documents,
       documents + "/",
       documents + "/"},
      // Outside the special folder's tree nothing can be chosen.
      {{"F", "V5", "C"}, "Verzeichnis w\xC3\xA4hlen", documents, Folder() + "sub", ""},
      {{"F", "TOrdner", "V" + Folder() + "fehlt"},
       "Ordner",
       current,
       Folder() + "sub",
       Folder() + "sub/"},
      {{"F", "V777"}, "Verzeichnis w\xC3\xA4hlen", current, Folder() + "sub", Folder() + "sub/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Choose(c.options));
    const ScriptRun run = Run(c.options, {c.answer});
    const DialogEntry* dialog = Entry(run, "FolderDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, c.title);
    EXPECT_EQ(dialog->text, c.start);
    EXPECT_EQ(Shown(run), "<" + c.shown + ">");
  }
  EXPECT_TRUE(fs::is_directory(documents));
}

TEST_F(FileDialogs, ColourChoiceGivesTheColourOrNothing) {
  const struct {
    std::string start;
    std::string answer;
    std::string logged;
    std::string shown;
  } cases[] = {
      {"$255", "65280", "255", "65280"},  {"$255", "<Abbrechen>", "255", ""},
      {"$255", "keine Farbe", "255", ""}, {"keine Farbe", "128", "0", "128"},
      {"12", "12", "255", "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + " -> " + c.answer);
    harness_.SetAnswers({c.answer});
    const ScriptRun run =
        harness_.RunLines({Assign("f", "[FARBWAHL " + c.start + "]"), Show("<[f]>"), End()});
    const DialogEntry* dialog = Entry(run, "ColorDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Farbe");
    EXPECT_EQ(dialog->text, c.logged);
    EXPECT_EQ(Shown(run), "<" + c.shown + ">");
  }
}

}  // namespace
}  // namespace qz::test
