// The file a script names is the file the commands act on, in real runs: a name
// spelled exactly as an entry is that entry alone beside others that differ only
// in case or that its wildcards would match; a name outside Windows-1252 is
// listed in a form that addresses exactly its file and renames it back byte for
// byte; the owner of a read-only file changes its attributes, renames, copies
// and moves it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

const std::string kTarget = "\xC2\xAE";  // the copy command's target option "®"
const std::string kLength = "L\xC3\x84NGE";

std::string Command(const char* number, std::initializer_list<std::string> options) {
  std::string line = Line(number);
  for (const std::string& option : options) line += "\t" + option;
  return line;
}
std::string FileOp(const std::string& path, const std::string& option) {
  return Command("16", {" " + path, option});
}
std::string LoopOverFiles(const std::string& pattern) {
  return Command("33", {"X1", "P" + pattern, "Zf"});
}
std::string LoopEnd() { return Line("34"); }

// The entries of a folder with their bytes.
using Folder = std::map<std::string, std::string>;

class FileNamesRun : public ::testing::Test {
 protected:
  void Put(const Folder& files) {
    fs::create_directories(harness_.Folder() + "f");
    for (const auto& [name, bytes] : files) {
      std::ofstream(harness_.Folder() + "f/" + name, std::ios::binary) << bytes;
    }
  }
  Folder Contents(const std::string& folder = "f") const {
    Folder files;
    for (const fs::directory_entry& entry : fs::directory_iterator(harness_.Folder() + folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
  }
  bool OwnerMayWrite(const std::string& relative) const {
    return (fs::status(harness_.Folder() + relative).permissions() & fs::perms::owner_write) !=
           fs::perms::none;
  }

  ScriptHarness harness_;
};

// Each command on a folder holding a.txt and A.txt acts on the one spelled;
// a spelling that no entry has exactly still finds the entries as Windows does.
TEST_F(FileNamesRun, AnExactlySpelledNameIsTheOnlyMatch) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    Folder after;
    const char* trace;
  } cases[] = {
      {"delete a.txt", {FileOp("f\\a.txt", "L")}, {{"A.txt", "GROSS"}}, ""},
      {"delete A.txt", {FileOp("f\\A.txt", "L")}, {{"a.txt", "k"}}, ""},
      {"rename", {FileOp("f\\a.txt", "Nneu.txt")}, {{"A.txt", "GROSS"}, {"neu.txt", "k"}}, ""},
      {"a spelling of neither deletes both", {FileOp("f\\A.TXT", "L")}, {}, ""},
      {"a new name in another case is a name of its own",
       {FileOp("f\\a.txt", "NA.TXT")},
       {{"A.TXT", "k"}, {"A.txt", "GROSS"}},
       ""},
      {"length", {Trace("[Qz.DATEI." + kLength + " f\\a.txt]")}, {}, "1;"},
      {"loop", {LoopOverFiles("f\\A.txt"), Trace("[f]"), LoopEnd()}, {}, "A.txt;"},
      {"list", {Trace("[Qz.DATEI.LISTE f\\a.txt]")}, {}, "a.txt;"},
      {"content", {Trace("[Qz.DATEI.INHALT f\\A.txt]")}, {}, "GROSS;"},
      {"found path", {Trace("[Qz.DATEI.EXISTIERT f\\A.TXT]")}, {}, "-1;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(harness_.Folder() + "f");
    Put({{"a.txt", "k"}, {"A.txt", "GROSS"}});
    std::vector<std::string> lines = c.lines;
    lines.push_back(ShowTraceAndEnd());
    const ScriptRun run = harness_.RunLines(lines);
    EXPECT_EQ(ShownTrace(run), c.trace) << run.err;
    if (*c.trace == '\0') {
      EXPECT_EQ(Contents(), c.after);
    }
  }
}

TEST_F(FileNamesRun, ACopyTakesTheExactlySpelledFileAndAnotherCaseFindsTheOnlyOne) {
  Put({{"a.txt", "k"}, {"A.txt", "GROSS"}, {"nur.txt", "n"}});
  const ScriptRun run = harness_.RunLines({
      Command("12", {" f\\a.txt", kTarget + "ziel\\"}),
      FileOp("f\\NUR.TXT", "Nnummer.txt"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Contents("ziel"), (Folder{{"a.txt", "k"}}));
  EXPECT_EQ(Contents(), (Folder{{"a.txt", "k"}, {"A.txt", "GROSS"}, {"nummer.txt", "n"}}));
}

// "q?.txt" that exists is that file; once it is gone the name is a pattern again.
TEST_F(FileNamesRun, AnExistingNameWithWildcardsIsThatFile) {
  Put({{"q?.txt", "frage"}, {"qa.txt", "a"}, {"*.txt", "stern"}});
  const ScriptRun run = harness_.RunLines({
      Command("12", {" f\\q?.txt", kTarget + "ziel\\kopie.txt"}),
      FileOp("f\\q?.txt", "Nfrage.txt"),
      FileOp("f\\*.txt", "Nstern.log"),
      Trace("[Qz.DATEI." + kLength + " f\\q?.txt]"),
      FileOp("f\\q?.txt", "Nrest.log"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(ShownTrace(run), "1;");
  EXPECT_EQ(Contents(), (Folder{{"frage.txt", "frage"}, {"rest.log", "a"}, {"stern.log", "stern"}}));
  EXPECT_EQ(Contents("ziel"), (Folder{{"kopie.txt", "frage"}}));
}

// A folder named with wildcards is copied as a folder when it exists so spelled;
// "a?" spelled by no entry stays a pattern over the files beside it.
TEST_F(FileNamesRun, ACopyOfAFolderSpelledWithWildcardsCopiesItsFiles) {
  Put({{"ab", "datei"}});
  fs::create_directories(harness_.Folder() + "f/a?b");
  fs::create_directories(harness_.Folder() + "f/aXb");
  std::ofstream(harness_.Folder() + "f/a?b/drin.txt") << "frage";
  std::ofstream(harness_.Folder() + "f/aXb/anders.txt") << "x";
  const ScriptRun run = harness_.RunLines({
      Command("12", {" f\\a?b", kTarget + "ziel\\"}),
      Command("12", {" f\\a?", kTarget + "muster\\"}),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Contents("ziel"), (Folder{{"drin.txt", "frage"}}));
  EXPECT_EQ(Contents("muster"), (Folder{{"ab", "datei"}}));
}

// Names Windows-1252 cannot hold: Japanese, Polish, and "März" with a combining
// diaeresis (as some Mac tools write it), beside one it can. Each is listed
// without "?", read by its listed name, renamed away and back by it; afterwards
// the folder holds the same names byte for byte.
TEST_F(FileNamesRun, NamesOutsideTheCodePageAreListedReadAndRenamedBackWhole) {
  const Folder original = {
      {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "1"},                        // 日本.txt
      {"\xC5\x81\xC3\xB3\x64\xC5\xBA.txt", "22"},                   // Łódź.txt
      {"Ma\xCC\x88rz.txt", "333"},                                  // März.txt, decomposed
      {"ab.txt", "4444"},
      {"\xC3\xA4.txt", "55555"},                                    // ä.txt
  };
  Put(original);
  const ScriptRun run = harness_.RunLines({
      LoopOverFiles("f\\*"),
      Trace("[Qz.DATEI." + kLength + " f\\[f]]"),
      FileOp("f\\[f]", "Nweg.tmp"),
      FileOp("f\\weg.tmp", "N[f]"),
      LoopEnd(),
      Assign("liste", "[Qz.DATEI.LISTE f\\*]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(run.dialogs.size(), 1u) << run.err;
  std::vector<double> sizes = TracedNumbers(ShownTrace(run));
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Contents(), original);
}

// The same listed names reach the file search's list and the folder listing, and
// a "?" in their place is no name of theirs.
TEST_F(FileNamesRun, AListedNameHoldsNoQuestionMarkAndAddressesItsFile) {
  Put({{"\xE6\x97\xA5\xE6\x9C\xAC.txt", "1"}, {"ab.txt", "4444"}});
  const ScriptRun run = harness_.RunLines({
      LoopOverFiles("f\\*"),
      If("\"[f]\" <> \"ab.txt\""),
      Assign("fremd", "[f]"),
      EndIf(),
      LoopEnd(),
      Trace("[Qz.DATEI." + kLength + " f\\[fremd]]"),
      Trace("[Qz.DATEI.LISTE f\\[fremd]]"),
      ShowTraceAndEnd(),
  });
  const std::string trace = ShownTrace(run);
  EXPECT_EQ(trace.find("??"), std::string::npos) << trace;
  // The listed spelling is the name's UTF-8 bytes read as Windows-1252: 日 is
  // E6 97 A5, shown here again in UTF-8.
  EXPECT_EQ(trace, "1;\xC3\xA6\xE2\x80\x94\xC2\xA5\xC3\xA6\xC5\x93\xC2\xAC.txt;") << run.err;
}

// "ä" repeated to fill a 255-byte name with ".txt".
std::string LongUmlautName() {
  std::string name;
  while (name.size() + 2 + 4 <= 255) name += "\xC3\xA4";
  return name + "x.txt";
}

// Names of every awkward kind, each listed by a file loop, read, renamed away and
// back by its listed name: afterwards the folder is as it was, without an error
// box. A name holding a backslash cannot be spelled in a script path and is
// skipped silently, a hidden name is left alone by the file operation command,
// and a file deleted after the listing is not walked.
TEST_F(FileNamesRun, AwkwardNamesComeBackAndNoOtherFileIsTouched) {
  Folder original = {
      {"mit Leerzeichen.txt", "1"},
      {"\xC3\x84rger.txt", "2"},          // Ärger.txt
      {"\xC3\x89t\xC3\xA9.txt", "3"},     // Été.txt
      {"a:b.txt", "4"},
      {"x?y.txt", "5"},
      {"s*t.txt", "6"},
      {"back\\slash.txt", "7"},
      {std::string(251, 'n') + ".txt", "8"},
      {LongUmlautName(), "9"},
      {".versteckt.txt", "v"},
      {"a.txt", "a"},
      {"zz.txt", "z"},
  };
  ASSERT_EQ(LongUmlautName().size(), 255u);
  Put(original);
  const ScriptRun run = harness_.RunLines({
      LoopOverFiles("f\\*"),
      If("\"[f]\" = \"a.txt\""),
      FileOp("f\\zz.txt", "L"),
      EndIf(),
      Trace("[Qz.DATEI." + kLength + " f\\[f]]"),
      FileOp("f\\[f]", "Nweg.tmp"),
      FileOp("f\\weg.tmp", "N[f]"),
      LoopEnd(),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  original.erase("zz.txt");
  EXPECT_EQ(Contents(), original);
  std::vector<double> sizes = TracedNumbers(ShownTrace(run));
  // Every file is read with its own length but the one a backslash hides: 1 byte
  // each, 0 for that one; zz.txt was gone before its turn.
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<double>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

// In a folder the user may not write every rename is refused with a clear
// report and no file changes; the administrator may write there and renames
// away and back.
TEST_F(FileNamesRun, AReadOnlyFolderLosesNoFile) {
  const Folder original = {{"a.txt", "a"}, {"b.txt", "b"}};
  Put(original);
  fs::permissions(harness_.Folder() + "f", fs::perms::owner_read | fs::perms::owner_exec);
  const bool mayWrite = access((harness_.Folder() + "f").c_str(), W_OK) == 0;
  harness_.SetAnswers(std::vector<std::string>(4, "Ignorieren"));
  const ScriptRun run = harness_.RunLines({
      LoopOverFiles("f\\*"),
      FileOp("f\\[f]", "Nweg.tmp"),
      FileOp("f\\weg.tmp", "N[f]"),
      LoopEnd(),
      ShowTraceAndEnd(),
  });
  fs::permissions(harness_.Folder() + "f", fs::perms::owner_all);
  EXPECT_EQ(Contents(), original);
  ASSERT_EQ(run.dialogs.size(), mayWrite ? 1u : 3u) << run.err;
  for (size_t i = 0; i + 1 < run.dialogs.size(); ++i) {
    EXPECT_EQ(run.dialogs[i].title, "Fehler bei Dateioperation");
    EXPECT_NE(run.dialogs[i].text.find("Zugriff verweigert"), std::string::npos)
        << run.dialogs[i].text;
  }
}

// The owner of a read-only file may always change its attributes; as root the
// mode bits never stopped anything, so these cases matter for ordinary users.
TEST_F(FileNamesRun, TheOwnerChangesTheAttributesOfAReadOnlyFile) {
  Put({{"r.txt", "r"}, {"h.txt", "h"}, {"n.txt", "n"}, {"c.txt", "c"}, {"m.txt", "m"}});
  const ScriptRun run = harness_.RunLines({
      FileOp("f\\r.txt", "X"),
      FileOp("f\\r.txt", "R"),
      FileOp("f\\h.txt", "X"),
      FileOp("f\\h.txt", "H+"),
      Trace("[Qz.DATEI.ATTRIBUTE f\\h.txt]"),
      FileOp("f\\n.txt", "X"),
      FileOp("f\\n.txt", "Nneu.txt"),
      Trace("[Qz.DATEI.ATTRIBUTE f\\neu.txt]"),
      Command("16", {" f\\c.txt", "X", "W"}),
      Command("16", {" f\\m.txt", "X", "W"}),
      Command("12", {" f\\c.txt", kTarget + "ziel\\"}),
      Command("12", {" f\\m.txt", kTarget + "ziel\\", "M"}),
      Trace("[Qz.DATEI.ATTRIBUTE ziel\\c.txt]"),
      Trace("[Qz.DATEI.ATTRIBUTE ziel\\m.txt]"),
      Trace("[Qz.DATEI.EXISTIERT f\\m.txt]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(ShownTrace(run), "3;0;33;33;0;");
  EXPECT_TRUE(OwnerMayWrite("f/r.txt"));
  EXPECT_TRUE(OwnerMayWrite("f/neu.txt"));
  EXPECT_FALSE(OwnerMayWrite("f/h.txt"));
}

}  // namespace
}  // namespace qz::test
