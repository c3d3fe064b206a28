// The file search, the folder scan and the folder command in real runs on a
// temporary tree with an umlaut, a hidden file and a link back up the tree: the
// collected list, a label for every file and folder, a label that stops the
// search, the scan's totals and its label, and the report of a deletion without a
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

std::string MsgBox(const std::string& text) { return Line("3", {" " + text}); }
std::string Search(const std::string& path, std::initializer_list<std::string> options) {
  std::vector<std::string> fields = {" " + path};
  fields.insert(fields.end(), options);
  std::string line = Line("35");
  for (const std::string& field : fields) line += "\t" + field;
  return line;
}

class FileSearchRun : public ::testing::Test {
 protected:
  FileSearchRun() {
    Write("baum/a.txt", "123");
    Write("baum/.h.txt", "12");
    Write("baum/\xC3\x84rger.txt", "1234");  // "Ärger.txt"
    Write("baum/b.log", "1");
    Write("baum/sub/c.txt", "12345");
    fs::create_directory_symlink(harness_.Folder() + "baum", harness_.Folder() + "baum/sub/loop");
  }
  void Write(const std::string& relative, const std::string& bytes) {
    const fs::path path = harness_.Folder() + relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  ScriptHarness harness_;
};

TEST_F(FileSearchRun, ASearchCollectsItsListAndRunsItsLabels) {
  const ScriptRun run = harness_.RunLines({
      Search("baum\\*.txt", {"I"}),
      MsgBox("[Qz.DATEI.SUCHELISTE]"),
      Search("baum\\*.TXT", {"=f", "LDatei", "POrdner"}),
      Assign("n", "[Qz.DATEI.ANZAHL baum\\*.*;1]"),
      MsgBox("[n] [Qz.DATEI.LETZTEGR\xC3\x96\xC3\x9F"
             "E] [Qz.DATEI.LETZTEANZAHLORDNER]"),
      ShowTraceAndEnd(),
      Label("Datei"),
      Trace("[f]"),
      Return(),
      Label("Ordner"),
      Trace("P [Qz.DATEI.SUCHEPFAD]"),
      Return(),
      Label("Ordner_Scan"),
      Trace("S [Qz.DATEI.DURCHSUCHTERORDNER]"),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 3u) << run.err;
  EXPECT_EQ(run.dialogs[0].text,
            "baum\\.h.txt\r\nbaum\\a.txt\r\nbaum\\\xC3\x84rger.txt\r\nbaum\\sub\\c.txt");
  EXPECT_EQ(run.dialogs[1].text, "4 13 1");  // four files of 3 + 4 + 1 + 5 bytes, one folder
  EXPECT_EQ(run.dialogs[2].text,
            "P baum\\;baum\\.h.txt;baum\\a.txt;baum\\\xC3\x84rger.txt;P baum\\sub\\;"
            "baum\\sub\\c.txt;S baum\\;S baum\\sub\\;");
}

TEST_F(FileSearchRun, ALabelStopsTheSearchByWritingSucheAbbrechen) {
  const ScriptRun run = harness_.RunLines({
      Search("baum\\*.txt", {"=f", "LErste", "I"}),
      MsgBox("[Qz.DATEI.SUCHELISTE]|[Qz.DATEI.SUCHEABBRECHEN]"),
      ShowTraceAndEnd(),
      Label("Erste"),
      Trace("[f]"),
      Assign("Datei.SucheAbbrechen", "0"),  // any value asks the search to stop
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "baum\\.h.txt|1");
  EXPECT_EQ(run.dialogs[1].text, "baum\\.h.txt;");
}

TEST_F(FileSearchRun, DeletingWithoutAFolderIsReportedTwice) {
  harness_.SetAnswers({"Ignorieren", "Ignorieren"});
  const ScriptRun run = harness_.RunLines({Line("11", {" ", "I"}), End()});
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Verzeichnis l\xC3\xB6schen");
  EXPECT_EQ(run.dialogs[0].text, "Kein Verzeichnis zum L\xC3\xB6schen angegeben");
  EXPECT_EQ(run.dialogs[1].title, "Fehler");
  EXPECT_EQ(run.dialogs[1].text, "L\xC3\xB6schen samt Inhalt des Verzeichnisses\r\n");
}

}  // namespace
}  // namespace qz::test
