// The DATEI category as far as the file search and the folder scan feed it: the
// values they leave, read through the substitution, the file count ANZAHL that
// runs the scan, with its totals kept for the LETZTE values, and the stop of the
// search that a script writes.
#include "sysvars/file_category.h"

#include <gtest/gtest.h>

#include <string>

#include "core/state/sys_state.h"
#include "core/substitution/substitution.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "services/sysvar_service.h"
#include "support/temp_tree.h"
#include "sysvars/register_sysvars.h"

namespace qz {
namespace {

class FileCategory : public ::testing::Test {
 protected:
  FileCategory() {
    RegisterSysVars();
    tree_.Write("a.txt", "12345");
    tree_.Write(".b.txt", "123");
    tree_.Write("sub/c.txt", "1234567");
    tree_.MakeDir("sub/tief");
  }
  std::string T(const std::string& rest) const { return ToScriptPath(tree_.Path()) + rest; }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempTree tree_;
};

TEST_F(FileCategory, ReadsTheValuesTheSearchAndTheScanLeave) {
  SysStateRecord& state = SysState();
  state.SearchList = "x\r\ny";
  state.SearchPath = "/daten/";
  state.SearchAbort = true;
  state.ScannedFolder = "/daten/sub/";
  state.LastScanSize = int64_t{1} << 40;
  state.LastScanFolderCount = 12;
  struct Case {
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"[Qz.DATEI.SUCHELISTE]", "x\r\ny"},
      {"[Qz.DATEI.suchepfad]", "/daten/"},
      {"[Qz.DATEI.SUCHEABBRECHEN]", "1"},
      {"[Qz.DATEI.DURCHSUCHTERORDNER]", "/daten/sub/"},
      {"[Qz.DATEI.LETZTEGR\xD6\xDF"
       "E]",
       "1099511627776"},
      {"[Qz.DATEI.letztegr\xF6sse]", "1099511627776"},
      {"[Qz.DATEI.LETZTEANZAHLORDNER]", "12"},
      {"[Qz.DATEI.XYZ]", "DATEI.XYZ"},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstVars(c.text), c.want) << c.text;
  state.SearchAbort = false;
  EXPECT_EQ(SubstVars("[Qz.DATEI.SUCHEABBRECHEN]"), "0");
}

TEST_F(FileCategory, TheFileCountScansAndKeepsItsTotals) {
  struct Case {
    std::string argument;
    std::string count;
    std::string size;
    std::string folders;
  };
  const Case cases[] = {
      {T("/*.txt"), "1", "5", "0"},
      {T("/*.txt;1"), "2", "12", "2"},
      {T("/*.txt; 1 ; 1+1"), "3", "15", "2"},
      {T("/fehlt/*.txt;1;2"), "0", "0", "0"},
      {T("/"), "0", "0", "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SubstVars("[Qz.DATEI.ANZAHL " + c.argument + "]"), c.count) << c.argument;
    EXPECT_EQ(SubstVars("[Qz.DATEI.LETZTEGR\xD6SSE]"), c.size) << c.argument;
    EXPECT_EQ(SubstVars("[Qz.DATEI.LETZTEANZAHLORDNER]"), c.folders) << c.argument;
  }
}

TEST_F(FileCategory, AQueryScansNothing) {
  SysState().LastScanFolderCount = 7;
  SubstVars("[Qz.DATEI.ANZAHL " + T("/*.txt;1") + "]", true);
  EXPECT_EQ(SysState().LastScanFolderCount, 7);
}

// Every DATEI name is taken; SUCHEABBRECHEN asks the search to stop whatever the
// value, the others change nothing here.
TEST_F(FileCategory, WritingSucheAbbrechenAsksTheSearchToStop) {
  struct Case {
    std::string name;  // upper-cased, as the variable context passes it
    std::string value;
    bool taken;
    bool abort;
  };
  const Case cases[] = {
      {"DATEI.SUCHEABBRECHEN", "1", true, true},      {"DATEI.SUCHEABBRECHEN", "0", true, true},
      {"DATEI.SUCHEABBRECHEN(X)", "", true, true},    {"DATEI.SUCHEABBRECHEN$", "1", true, true},
      {"DATEI.SUCHELISTE", "1", true, false},         {"DATEI.SUCHEABBRECHENX", "1", true, false},
      {"QZ.DATEI.SUCHEABBRECHEN", "1", false, false},
  };
  for (const Case& c : cases) {
    SysState().SearchAbort = false;
    std::string value = c.value;
    std::string trimmed = c.name;
    std::string original = c.value;
    EXPECT_EQ(SysVars().SetSysVar(c.name, value, trimmed, original), c.taken) << c.name;
    EXPECT_EQ(SysState().SearchAbort, c.abort) << c.name;
  }
}

}  // namespace
}  // namespace qz
