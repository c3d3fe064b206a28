// Folder trees in real runs of the copy (R, H), the file search, the folder scan
// and the listings: a link to a folder is walked as the folder it names, a link
// back into the walk (to the folder itself, one above it, "/", a loop of links)
// is not, and names beginning with "." are hidden entries, files and folders
// alike. The copy is compared with what `cp -rL` makes of the same tree. A
// target name is the source's own, looked up exactly: a file another file's
// name has in another case stays as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test::copy_tree {
namespace {

namespace fs = std::filesystem;

const std::string kTarget = "\xC2\xAE";  // "®"
const std::string kCopyError = "Fehler";
// A loop of links is no path to a file, nor is a pipe a file of data.
const std::string kLoopError = "\r\nFehler beim Zugriff auf Pfad/Datei";

std::string Command(const char* number, std::initializer_list<std::string> options) {
  std::string line = Line(number);
  for (const std::string& option : options) line += "\t" + option;
  return line;
}

// A tree as relative path -> content, "<Ordner>" for a folder, "<Verweis>" for a
// link (a copy holds none), "<Sonderdatei>" for a pipe or a device.
using Tree = std::map<std::string, std::string>;

Tree ReadTree(const std::string& root) {
  Tree tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).string();
    if (entry.is_symlink()) {
      tree[relative] = "<Verweis>";
    } else if (entry.is_directory()) {
      tree[relative] = "<Ordner>";
    } else if (!entry.is_regular_file()) {
      tree[relative] = "<Sonderdatei>";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      tree[relative] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return tree;
}

// The tree without the entries that lie in or are a name beginning with ".".
Tree WithoutDotEntries(const Tree& tree) {
  Tree kept;
  for (const auto& [path, content] : tree) {
    if (path.starts_with('.') || path.find("/.") != std::string::npos) continue;
    kept.emplace(path, content);
  }
  return kept;
}

int CountFiles(const Tree& tree) {
  int files = 0;
  for (const auto& [path, content] : tree)
    files += content != "<Ordner>" && content != "<Sonderdatei>";
  return files;
}

class CopyTreeRun : public ::testing::Test {
 protected:
  std::string Path(const std::string& relative) const { return harness_.Folder() + relative; }
  void Write(const std::string& relative, const std::string& bytes) {
    const fs::path path = Path(relative);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void Link(const std::string& target, const std::string& relative) {
    fs::create_symlink(target, Path(relative));
  }
  // The copy `cp -rL` makes (it names each link it cannot follow and goes on).
  Tree CpFollowingLinks(const std::string& source, const std::string& target) {
    const std::string command = "cp -rL '" + Path(source) + "' '" + Path(target) + "' 2>/dev/null";
    static_cast<void>(std::system(command.c_str()));
    return ReadTree(Path(target));
  }
  // The error boxes of the run, as their texts.
  static std::vector<std::string> Errors(const ScriptRun& run) {
    std::vector<std::string> texts;
    for (const DialogEntry& box : run.dialogs) {
      if (box.title == kCopyError) texts.push_back(box.text);
    }
    return texts;
  }

  ScriptHarness harness_;
};

// A link to a folder, a link to its own parent, a loop of two links, two folders
// that link to each other, hidden files and a hidden folder: with H the copy is what `cp -rL` makes
// (which names the links it cannot follow and leaves them out), without H the same without the
// hidden entries; the scan counts what the copies hold, the search walks the same tree, and the
// listing shows hidden entries when asked for.
TEST_F(CopyTreeRun, LinkedFoldersAndHiddenEntriesAreWalkedAsCpFollowingLinksWould) {
  Write("quelle/a.txt", "A");
  Write("quelle/.versteckt", "V");
  Write("quelle/.punkt/x.txt", "X");
  Write("quelle/.punkt/.y", "Y");
  Write("quelle/echt/b.txt", "B");
  Write("quelle/echt/.c", "C");
  Link("echt", "quelle/verweis");
  Link("..", "quelle/echt/hoch");
  Link("schleife2", "quelle/schleife1");
  Link("schleife1", "quelle/schleife2");
  Write("quelle/ringa/ra.txt", "RA");
  Write("quelle/ringb/rb.txt", "RB");
  Link("../ringb", "quelle/ringa/zub");
  Link("../ringa", "quelle/ringb/zua");
  harness_.SetAnswers({"Ignorieren", "Ignorieren", "Ignorieren", "Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      Command("12", {" quelle\\*.*", kTarget + "mitH\\", "R", "H"}),
      Command("12", {" quelle\\*.*", kTarget + "ohneH\\", "R"}),
      Trace("[Qz.DATEI.ANZAHL quelle\\*.*;1;2]"),
      Trace("[Qz.DATEI.ANZAHL quelle\\*.*;1;0]"),
      Command("35", {" quelle\\*.txt", "I"}),
      Trace("[Qz.DATEI.SUCHELISTE]"),
      Trace("[Qz.DATEI.LISTE quelle\\*.*;16]"),
      Trace("[Qz.DATEI.LISTE quelle\\*.*;18]"),
      Trace("[Qz.DATEI.LISTE quelle\\echt\\*.*;0]"),
      Trace("[Qz.DATEI.LISTE quelle\\echt\\*.*]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Each link that leads nowhere is named once by each copy, nothing else.
  EXPECT_EQ(Errors(run), (std::vector<std::string>{
                             "Kopieren: quelle\\schleife1 => mitH\\schleife1" + kLoopError,
                             "Kopieren: quelle\\schleife2 => mitH\\schleife2" + kLoopError,
                             "Kopieren: quelle\\schleife1 => ohneH\\schleife1" + kLoopError,
                             "Kopieren: quelle\\schleife2 => ohneH\\schleife2" + kLoopError,
                         }));
  const Tree reference = CpFollowingLinks("quelle", "referenz");
  ASSERT_TRUE(reference.contains("verweis/b.txt"));
  ASSERT_TRUE(reference.contains(".punkt/.y"));
  ASSERT_TRUE(reference.contains("ringa/zub/rb.txt"));
  ASSERT_FALSE(reference.contains("ringa/zub/zua"));
  EXPECT_EQ(ReadTree(Path("mitH")), reference);
  EXPECT_EQ(ReadTree(Path("ohneH")), WithoutDotEntries(reference));
  EXPECT_EQ(ShownTrace(run),
            std::to_string(CountFiles(reference)) + ";" +
                std::to_string(CountFiles(WithoutDotEntries(reference))) + ";" +
                "quelle\\a.txt\r\nquelle\\.punkt\\x.txt\r\nquelle\\echt\\b.txt\r\n"
                "quelle\\ringa\\ra.txt\r\nquelle\\ringa\\zub\\rb.txt\r\n"
                "quelle\\ringb\\rb.txt\r\nquelle\\ringb\\zua\\ra.txt\r\n"
                "quelle\\verweis\\b.txt;"
                "a.txt\r\necht\r\nringa\r\nringb\r\nschleife1\r\nschleife2\r\nverweis;"
                ".punkt\r\n.versteckt\r\na.txt\r\necht\r\nringa\r\nringb\r\nschleife1\r\n"
                "schleife2\r\nverweis;"
                "b.txt;"
                ".c\r\nb.txt;");
}

// The shell's copy of a folder walks it by the same rule: as `cp -rL`, hidden
// entries included, a linked folder copied, a link back up left out.
TEST_F(CopyTreeRun, TheShellCopiesAFolderAsCpFollowingLinksWould) {
  Write("baum/f.txt", "F");
  Write("baum/.h", "H");
  Write("baum/sub/x.txt", "X");
  Write("draussen/y.txt", "Y");
  Link("sub", "baum/verweis");
  Link("../../draussen", "baum/sub/raus");
  Link("..", "baum/sub/hoch");
  const ScriptRun run = harness_.RunLines({
      Assign("Qz.SHELLCOPY", "baum;kopie"),
      Assign("Qz.SHELLCOPY", "baum\\verweis;kopie2"),
      End(),
  });
  EXPECT_TRUE(run.dialogs.empty()) << run.dialogs[0].text;
  const Tree reference = CpFollowingLinks("baum", "referenz");
  ASSERT_TRUE(reference.contains("verweis/raus/y.txt"));
  EXPECT_EQ(ReadTree(Path("kopie")), reference);
  // A link named as the source is the folder it names; its "hoch" leads to a
  // folder above it (which `cp -rL` would copy as well).
  EXPECT_EQ(ReadTree(Path("kopie2")),
            (Tree{{"raus", "<Ordner>"}, {"raus/y.txt", "Y"}, {"x.txt", "X"}}));
}

// Links to a missing target, to "/", to the folder itself and to its parent, a
// hidden folder of read-only files, a hidden name of 255 bytes, a pipe and a
// folder the user may not read: the copy ends, names the missing target and the
// pipe once each, copies what it can read, leaves the source as it was and
// counts what it copied.
TEST_F(CopyTreeRun, BadLinksAndUnreadableFoldersEndTheCopyWithEachFailureNamedOnce) {
  const std::string longName = "." + std::string(254, 'n');
  Write("quelle/" + longName, "L");
  Write("quelle/.punkt/fest.txt", "F");
  chmod(Path("quelle/.punkt/fest.txt").c_str(), 0444);
  Write("quelle/unter/u.txt", "U");
  Write("quelle/gesperrt/g.txt", "G");
  Link("fehlt", "quelle/kaputt");
  Link("/", "quelle/wurzel");
  Link(".", "quelle/selbst");
  Link("..", "quelle/unter/eltern");
  ASSERT_EQ(mkfifo(Path("quelle/.rohr").c_str(), 0600), 0);  // no writer: opening it waits
  const Tree source = ReadTree(Path("quelle"));
  chmod(Path("quelle/gesperrt").c_str(), 0);
  harness_.SetAnswers({"Ignorieren", "Ignorieren"});
  harness_.WriteScript("t.QZ4", {
                                    "^Test",
                                    "V81",
                                    Command("12", {" quelle\\*.*", kTarget + "ziel\\", "R", "H"}),
                                    Trace("[Qz.DATEI.ANZAHL quelle\\*.*;1;2]"),
                                    ShowTraceAndEnd(),
                                });
  // An ordinary user may not read the folder; root is made one for the run.
  const ScriptRun run = geteuid() == 0
                            ? harness_.Run({"--bounding-set", "-dac_override,-dac_read_search",
                                            QUAZOR_BINARY, "t.QZ4"},
                                           "setpriv")
                            : harness_.Run({"t.QZ4"});
  chmod(Path("quelle/gesperrt").c_str(), 0755);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Errors(run), (std::vector<std::string>{
                             "Kopieren: quelle\\.rohr => ziel\\.rohr" + kLoopError,
                             "Kopieren: quelle\\kaputt => ziel\\kaputt\r\nDatei nicht gefunden"}));
  const Tree expected = {
      {longName, "L"},          {".punkt", "<Ordner>"}, {".punkt/fest.txt", "F"},
      {"gesperrt", "<Ordner>"}, {"unter", "<Ordner>"},  {"unter/u.txt", "U"},
  };
  EXPECT_EQ(ReadTree(Path("ziel")), expected);
  EXPECT_EQ(fs::status(Path("ziel/.punkt/fest.txt")).permissions() & fs::perms::owner_write,
            fs::perms::none);
  EXPECT_EQ(ShownTrace(run), std::to_string(CountFiles(expected)) + ";");
  EXPECT_EQ(ReadTree(Path("quelle")), source);
  chmod(Path("quelle/.punkt/fest.txt").c_str(), 0644);
  chmod(Path("ziel/.punkt/fest.txt").c_str(), 0644);
}

// Files whose names differ only in case arrive as files of their own, whether
// copied together, one by one, moved, with S, under a name given with ®, as
// folders of a tree or by the shell's copy; a file the target holds in another case keeps its
// content.
TEST_F(CopyTreeRun, ATargetNameIsLookedUpExactlyNeverInAnotherCase) {
  Write("f/A.txt", "GROSS");
  Write("f/a.txt", "klein");
  Write("f/m.txt", "bewegt");
  Write("f/n.txt", "neu");
  Write("baum/Docs/1.txt", "eins");
  Write("baum/docs/2.txt", "zwei");
  Write("ziel2/M.TXT", "bleibt");
  Write("ziel2/b.txt", "bleibt auch");
  Write("ziel3/A.TXT", "alt");
  Write("ziel5/A.txt", "alt");
  const ScriptRun run = harness_.RunLines({
      Command("12", {" f\\A.txt;a.txt", kTarget + "ziel1\\"}),
      Command("12", {" f\\m.txt", kTarget + "ziel2\\", "M"}),
      Command("12", {" f\\n.txt", kTarget + "ziel2\\B.txt"}),
      Command("12", {" f\\a.txt", kTarget + "ziel3\\", "S"}),
      Command("12", {" baum\\*.*", kTarget + "ziel4\\", "R"}),
      Assign("Qz.SHELLCOPY", "f\\a.txt;ziel5"),  // asks nothing: no file has the name
      End(),
  });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.dialogs.empty()) << run.dialogs[0].text;
  EXPECT_EQ(ReadTree(Path("ziel1")), (Tree{{"A.txt", "GROSS"}, {"a.txt", "klein"}}));
  EXPECT_EQ(
      ReadTree(Path("ziel2")),
      (Tree{{"M.TXT", "bleibt"}, {"m.txt", "bewegt"}, {"b.txt", "bleibt auch"}, {"B.txt", "neu"}}));
  EXPECT_FALSE(fs::exists(Path("f/m.txt")));
  EXPECT_EQ(ReadTree(Path("ziel3")), (Tree{{"A.TXT", "alt"}, {"a.txt", "klein"}}));
  EXPECT_EQ(ReadTree(Path("ziel5")), (Tree{{"A.txt", "alt"}, {"a.txt", "klein"}}));
  EXPECT_EQ(ReadTree(Path("ziel4")), (Tree{{"Docs", "<Ordner>"},
                                           {"Docs/1.txt", "eins"},
                                           {"docs", "<Ordner>"},
                                           {"docs/2.txt", "zwei"}}));
}

}  // namespace
}  // namespace qz::test::copy_tree
