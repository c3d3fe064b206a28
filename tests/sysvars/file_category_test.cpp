// The DATEI category as far as the file search and the folder scan feed it: the
// values they leave, read through the substitution, the file count ANZAHL that
// runs the scan, with its totals kept for the LETZTE values, and the stop of the
// search that a script writes.
#include "sysvars/file_category.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLocale>
#include <string>

#include "core/state/sys_state.h"
#include "core/substitution/substitution.h"
#include "platform/local_time.h"
#include "platform/number.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "services/sysvar_service.h"
#include "support/temp_tree.h"
#include "support/time_zone.h"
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

// A fixture with German dates in Berlin time and files with known contents and times.
class FileKeys : public FileCategory {
 protected:
  FileKeys() {
    SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
    tree_.Write("zeilen.txt", "eins\r\nzwei\r\ndrei");
    tree_.Write("lf.txt", "eins\nzwei\n");
    tree_.Write("leer.txt", "");
    tree_.Write("archiv.tar.gz", "x");
    tree_.Write("brief.txt", "b");
    tree_.Write("brief(1).txt", "b");
    tree_.Write(
        "Gr\xC3\xB6\xC3\x9F"
        "e.txt",
        "\xE4");  // "Größe.txt" holding one byte
    // 24.12.2020 12:30:00 local for the last write, 01.03.2041 08:15:00 for the access.
    SetTimes("zeilen.txt", 44189 * 86400LL + 45000, 51561 * 86400LL + 29700);
    chmod(tree_.Path("brief.txt").c_str(), 0444);
  }
  ~FileKeys() override { SetDefaultLocale(previous_); }

  // Serial day and seconds into the day (local) to a UTC moment.
  void SetTimes(const std::string& name, int64_t localWrite, int64_t localAccess) {
    const int64_t unixDay = 25569 * 86400LL;
    const struct timespec times[2] = {{static_cast<time_t>(LocalToUtc(localAccess - unixDay)), 0},
                                      {static_cast<time_t>(LocalToUtc(localWrite - unixDay)), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, tree_.Path(name).c_str(), times, 0), 0);
  }

  QLocale previous_;
  test::PinnedTimeZone berlin_{"Europe/Berlin"};
};

TEST_F(FileKeys, AnswerNamesSizesDatesAndContents) {
  const std::string folder = T("/");
  struct Case {
    std::string key;
    std::string argument;
    std::string want;
  };
  const Case cases[] = {
      {"NAME", T("/a.txt"), T("/a.txt")},
      {"DATEINAME", T("/a.txt"), "a.txt"},
      {"DATEINAME", "C:\\alt.d\\liesmich", "liesmich"},
      {"PFAD", T("/sub/c.txt"), T("/sub/")},
      {"ERWEITERUNG", T("/archiv.tar.gz"), "gz"},
      {"ERWEITERUNG", "C:\\alt.d\\liesmich", ""},
      {"L\xC4NGE", T("/a.txt"), "5"},
      {"L\xC4NGE", T("/*.gz"), "1"},
      {"L\xC4NGE", T("/fehlt.txt"), "0"},
      {"L\xC4NGE",
       T("/Gr\xF6\xDF"
         "e.txt"),
       "1"},
      {"ATTRIBUTE", T("/sub"), "16"},
      {"ATTRIBUTE", T("/brief.txt"), "1"},
      {"ATTRIBUTE", T("/fehlt.txt"), "DATEI.ATTRIBUTE"},
      {"EXISTIERT", T("/a.txt"), "-1"},
      {"EXISTIERT", T("/.b.txt"), "-1"},
      {"EXISTIERT", T("/sub"), "-1"},
      {"EXISTIERT", T("/fehlt.txt"), "0"},
      {"GESPERRT", T("/a.txt"), "0"},
      {"GESPERRT", T("/sub"), "1"},
      {"GESPERRT", T("/fehlt.txt"), "0"},
      {"ZEILENANZAHL", T("/zeilen.txt"), "3"},
      {"ZEILENANZAHL", T("/lf.txt"), "1"},
      {"ZEILENANZAHL", T("/leer.txt"), "0"},
      {"ZEILENANZAHL", T("/sub"), "0"},
      {"INHALT", T("/zeilen.txt"), "eins\r\nzwei\r\ndrei"},
      {"INHALT",
       T("/Gr\xF6\xDF"
         "e.txt"),
       "\xE4"},
      {"INHALT", T("/fehlt.txt"), "DATEI.INHALT"},
      {"DATUM", T("/zeilen.txt"), "24.12.2020"},
      {"DATUM.ZUGRIFF", T("/zeilen.txt"), "01.03.2041"},
      {"DATUM.ERSTELLUNG", T("/sub"), ""},
      {"DATUM.ERSTELLUNG", T("/fehlt.txt"), ""},
      {"ZEIT", T("/zeilen.txt"), "12:30:00"},
      {"ZEIT.ZUGRIFF", T("/zeilen.txt"), "08:15:00"},
      {"ZEIT.ERSTELLUNG", T("/sub"), "00:00:00"},
      {"ZEIT", T("/fehlt.txt"), "DATEI.ZEIT"},
      {"NAMENSVARIANTE", T("/brief.txt"), T("/brief(2).txt")},
      {"NAMENSVARIANTE", T("/fehlt.txt"), T("/fehlt.txt")},
      {"ABSOLUTERPFAD", "..\\..\\x.txt;C:\\a\\b\\c", "C:\\a\\b\\..\\x.txt"},
      {"ABSOLUTERPFAD", "D:\\x.txt;C:\\a", "D:\\x.txt"},
      {"RELATIVERPFAD", "C:\\a\\b\\x.txt;C:\\a\\b", "x.txt"},
      {"RELATIVERPFAD", "C:\\a\\b\\x.txt;C:\\a\\b\\c", "..\\x.txt"},
      {"RELATIVERPFAD", "C:\\a\\b\\x.txt;D:\\", "C:\\a\\b\\x.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SubstVars("[Qz.DATEI." + c.key + " " + c.argument + "]"), c.want)
        << c.key << " " << c.argument;
  }
}

TEST_F(FileKeys, ListsNamesByMaskAttributesAndPatterns) {
  const std::string all = T("/*.*");
  EXPECT_EQ(SubstVars("[Qz.DATEI.LISTE " + T("/*.txt") + "]"),
            "a.txt\r\nbrief(1).txt\r\nbrief.txt\r\nGr\xF6\xDF"
            "e.txt\r\nleer.txt\r\nlf.txt\r\nzeilen.txt");
  EXPECT_EQ(SubstVars("[Qz.DATEI.LISTE " + all + ";;*.GZ;L*]"),
            "archiv.tar.gz\r\nleer.txt\r\nlf.txt");
  EXPECT_EQ(SubstVars("[Qz.DATEI.LISTE " + all + ";16;s*]"), "sub");
  EXPECT_EQ(SubstVars("[Qz.DATEI.LISTE " + all + ";0;s*]"), "");
  EXPECT_EQ(SubstVars("[Qz.DATEI.LISTE " + all + "]", true), "");
}

TEST_F(FileKeys, AQueryReadsNoContent) {
  EXPECT_EQ(SubstVars("[Qz.DATEI.INHALT " + T("/zeilen.txt") + "]", true), "-");
  EXPECT_EQ(SubstVars("[Qz.DATEI.ZEILENANZAHL " + T("/zeilen.txt") + "]", true), "0");
}

// Assigns a value to a DATEI name as the variable context does (name upper-cased).
void Assign(const std::string& name, const std::string& value) {
  std::string assigned = value;
  std::string original = value;
  std::string trimmed = name;
  EXPECT_TRUE(SysVars().SetSysVar(UpperAnsi(name), assigned, trimmed, original)) << name;
}

TEST_F(FileKeys, WrittenTimesReadBackThroughTheReader) {
  const std::string file = T("/a.txt");
  struct Case {
    std::string property;
    std::string value;
    std::string dateKey;
    std::string date;
    std::string time;
  };
  const Case cases[] = {
      {"DATUM", "24.12.2020 12:30:00", "DATUM", "24.12.2020", "12:30:00"},
      {"DATUM(x)", "15.08.1960 10:05:09", "DATUM", "15.08.1960", "10:05:09"},
      {"DATUM.ZUGRIFF", "01.03.2041 08:15:00", "DATUM.ZUGRIFF", "01.03.2041", "08:15:00"},
      {"DATUM", "Ge\xE4ndert", "DATUM", "15.08.1960", "10:05:09"},
      {"DATUM", "12", "DATUM", "15.08.1960", "10:05:09"},
      {"DATUM.XYZ", "01.01.2000", "DATUM", "15.08.1960", "10:05:09"},
  };
  for (const Case& c : cases) {
    Assign("DATEI." + c.property + " " + file, c.value);
    const std::string timeKey = "ZEIT" + c.dateKey.substr(5);
    EXPECT_EQ(SubstVars("[Qz.DATEI." + c.dateKey + " " + file + "]"), c.date) << c.property;
    EXPECT_EQ(SubstVars("[Qz.DATEI." + timeKey + " " + file + "]"), c.time) << c.property;
  }
  // The last write of the access case stays that of the 1960 one.
  EXPECT_EQ(SubstVars("[Qz.DATEI.ZEIT " + file + "]"), "10:05:09");
  // A folder takes a time too; a missing entry is left alone.
  Assign("DATEI.DATUM " + T("/sub"), "02.01.2039 00:00:01");
  EXPECT_EQ(SubstVars("[Qz.DATEI.DATUM " + T("/sub") + "]"), "02.01.2039");
  Assign("DATEI.DATUM " + T("/fehlt.txt"), "02.01.2039");
  EXPECT_EQ(SubstVars("[Qz.DATEI.EXISTIERT " + T("/fehlt.txt") + "]"), "0");
}

TEST_F(FileCategory, FolderWatchesAreAddedOnceAndDisabledByLabel) {
  Assign(
      "DATEI.VERZEICHNIS\xDC"
      "BERWACHUNG C:\\Daten",
      "Ge\xE4ndert");
  Assign(
      "DATEI.VERZEICHNIS\xDC"
      "BERWACHUNG C:\\Daten",
      "Ge\xE4ndert");
  Assign(
      "DATEI.VERZEICHNIS\xDC"
      "BERWACHUNG C:\\Daten",
      "Zweites");
  Assign(
      "DATEI.VERZEICHNIS\xDC"
      "BERWACHUNG C:\\[AB]#",
      "Muster");
  const auto labels = [](const std::string& path) {
    return SubstVars(
        "[Qz.DATEI.VERZEICHNIS\xDC"
        "BERWACHUNG " +
        path + "]");
  };
  EXPECT_EQ(labels("C:\\daten\\Archiv"), "Ge\xE4ndert\r\nZweites");
  EXPECT_EQ(labels("C:\\Daten"), "Ge\xE4ndert\r\nZweites");
  EXPECT_EQ(labels("C:\\Datenbank"), "");
  EXPECT_EQ(labels("C:\\b7\\x"), "Muster");
  EXPECT_EQ(labels("C:\\[AB]#"), "");
  EXPECT_EQ(labels("/daten/neu.txt"), "Ge\xE4ndert\r\nZweites");  // C: maps to "/"
  EXPECT_EQ(labels("/datenbank"), "");
  Assign(
      "DATEI.VERZEICHNIS\xDC"
      "BERWACHUNG Ge\xE4ndert2",
      "");
  EXPECT_EQ(labels("C:\\Daten"), "Ge\xE4ndert\r\nZweites");
  Assign(
      "DATEI.VERZEICHNIS\xDC"
      "BERWACHUNG Ge\xE4",
      "");
  EXPECT_EQ(labels("C:\\Daten"), "Zweites");
  Assign(
      "DATEI.VERZEICHNIS\xDC"
      "BERWACHUNG",
      "");
  EXPECT_EQ(labels("C:\\Daten"), "");
  EXPECT_EQ(SysState().DirWatchList, "");
}

}  // namespace
}  // namespace qz
