// The DATEI category as far as the file search and the folder scan feed it: the
// values they leave, read through the substitution, the file count ANZAHL that
// runs the scan, with its totals kept for the LETZTE values, and the stop of the
// search that a script writes.
#include "sysvars/files/file_category.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLocale>
#include <string>

#include "core/state/sys_state.h"
#include "core/substitution/substitution.h"
#include "display/text/text_width.h"
#include "platform/files/paths.h"
#include "platform/local_time.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/sysvar_service.h"
#include "support/dialog_automation.h"
#include "support/temp_home.h"
#include "support/temp_tree.h"
#include "support/time_zone.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

class FileCategory : public ::testing::Test {
 protected:
  FileCategory() {
    RegisterSysVars();
    RegisterWindowSysVars();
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

// A desktop of the test's own: applications, defaults and the MIME database
// only where the test puts them (the MIME database is the system's), no desktop
// environment and no session bus, so xdg-mime answers from these files alone.
class TestDesktop {
 public:
  TestDesktop() {
    desktop_.MakeDir("etc");
    symlink("/usr/share/mime", desktop_.Path("share/mime").c_str());
  }
  const test::TempTree& Tree() const { return desktop_; }
  // A desktop entry in the user's applications folder.
  void AddApplication(const std::string& id, const std::string& exec) const {
    desktop_.Write("data/applications/" + id,
                   "[Desktop Entry]\nType=Application\nName=" + id + "\nExec=" + exec + "\n");
  }
  void SetDefaults(const std::string& lines) const {
    desktop_.Write("config/mimeapps.list", "[Default Applications]\n" + lines);
  }

 private:
  test::TempTree desktop_;
  test::EnvScope dataHome_{"XDG_DATA_HOME", desktop_.MakeDir("data")};
  test::EnvScope dataDirs_{"XDG_DATA_DIRS", desktop_.MakeDir("share")};
  test::EnvScope configHome_{"XDG_CONFIG_HOME", desktop_.MakeDir("config")};
  test::EnvScope configDirs_{"XDG_CONFIG_DIRS", desktop_.Path("etc")};
  test::EnvScope currentDesktop_{"XDG_CURRENT_DESKTOP", ""};
  test::EnvScope session_{"DESKTOP_SESSION", ""};
  test::EnvScope kde_{"KDE_FULL_SESSION", ""};
  test::EnvScope gnome_{"GNOME_DESKTOP_SESSION_ID", ""};
  test::EnvScope bus_{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"};
};

// A fixture with German dates in Berlin time, files with known contents and
// times, and a desktop whose editor opens text files and whose folder tool
// (found through the PATH) opens folders.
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
    tree_.Write("prog.cpp", "int main() {}\n");
    tree_.Write("bild.ico", std::string("\0\0\1\0\1\0", 6) + std::string(16, '\0'));
    tree_.Write("editor.desktop", "[Desktop Entry]\nExec=start\nIcon=text-editor\n");
    tree_.Write("ohneicon.desktop", "[Desktop Entry]\nExec=start\n");
    for (const char* program : {"bin/texteditor", "bin/ordnerwerkzeug"}) {
      tree_.Write(program, "#!/bin/sh\n");
      chmod(tree_.Path(program).c_str(), 0755);
    }
    desktop_.AddApplication("quazor-editor.desktop", tree_.Path("bin/texteditor") + " %f");
    desktop_.AddApplication("quazor-ordner.desktop", "ordnerwerkzeug %U");
    desktop_.SetDefaults(
        "text/plain=quazor-editor.desktop\ninode/directory=quazor-ordner.desktop\n");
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
  TestDesktop desktop_;
  test::EnvScope path_{"PATH", tree_.Path("bin") + ":" + std::getenv("PATH")};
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
      // Existing entries in the file system's spelling, missing ones as written.
      {"LANGERNAME", "C:" + T("/SUB/C.TXT"), T("/sub/c.txt")},
      {"KURZERNAME", T("/Sub/./../A.TXT"), T("/a.txt")},
      {"LANGERNAME", T("/FEHLT/A.TXT"), T("/FEHLT/A.TXT")},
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
      {"ZEILENANZAHL", T("/lf.txt"), "2"},  // LF ends a line, as for the file-read command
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
      {"RELATIVERPFAD", "/a/daten/spezial/x.txt;/a/daten", "spezial/x.txt"},
      {"RELATIVERPFAD", "/a/daten/spezial/x.txt;/a/daten/spezial/sub", "../x.txt"},
      {"RELATIVERPFAD", "/a/daten/x;/a/dat", "../daten/x"},
      {"TYPNAME", T("/a.txt"), "Einfaches Textdokument"},
      {"TYPNAME", T("/sub"), "Ordner"},
      {"TYPNAME", T("/fehlt.txt"), ""},
      {"PROGRAMMF\xDCR", T("/a.txt"), T("/bin/texteditor")},
      {"PROGRAMMF\xDCR", T("/prog.cpp"), T("/bin/texteditor")},  // C++ source is text
      {"PROGRAMMF\xDCR", T("/sub"), T("/bin/ordnerwerkzeug")},
      {"PROGRAMMF\xDCR", T("/bin/ordnerwerkzeug"), T("/bin/ordnerwerkzeug")},
      {"PROGRAMMF\xDCR", T("/archiv.tar.gz"), ""},
      {"PROGRAMMF\xDCR", T("/fehlt.txt"), ""},
      {"ANZAHLICONS", T("/bild.ico"), "1"},
      {"ANZAHLICONS", T("/editor.desktop"), "1"},
      {"ANZAHLICONS", T("/ohneicon.desktop"), "0"},
      {"ANZAHLICONS", T("/a.txt"), "0"},
      {"ANZAHLICONS", T("/sub"), "0"},
      {"ANZAHLICONS", T("/fehlt.txt"), "0"},
      {"KURZFORM", "20;C:\\Programme\\Werkzeuge\\Tabelle.xls", "C:\\P...\\Tabelle.xls"},
      {"KURZFORM", "35;C:\\Programme\\Werkzeuge\\Tabelle.xls",
       "C:\\Programme\\Werkzeuge\\Tabelle.xls"},
      {"KURZFORM", "12;C:\\Programme\\Werkzeuge\\Tabelle.xls", "...\\Tabe..."},
      {"KURZFORM", "6;C:\\a\\Tabelle.xls", "...\\."},
      {"KURZFORM", "2+3;C:\\a\\Tabelle.xls", "...\\"},
      {"KURZFORM", "3;C:\\a\\Tabelle.xls", ".."},
      {"KURZFORM", "8;Tabellenkalkulation.xls", "Tabe..."},
      {"KURZFORM", "9,/home/anna/brief.txt", ".../b..."},
      {"KURZFORM", "10;C:\\abc\\def\\", "C...\\def\\"},
      {"KURZFORM", "1000;" + std::string(300, 'x'), std::string(252, 'x') + "..."},
      {"GR\xD6\xDF"
       "ENANGABE",
       "532", "532 Bytes"},
      {"GR\xD6SSENANGABE", "1023", "1023 Bytes"},
      {"GR\xD6SSENANGABE", "-5", "-5 Bytes"},
      {"GR\xD6SSENANGABE", "1024", "1,00 KB"},
      {"GR\xD6SSENANGABE", "1536", "1,50 KB"},
      {"GR\xD6SSENANGABE", "10239", "9,99 KB"},
      {"GR\xD6SSENANGABE", "15360", "15,0 KB"},
      {"GR\xD6SSENANGABE", "153600", "150 KB"},
      {"GR\xD6SSENANGABE", "1023999", "999 KB"},
      {"GR\xD6SSENANGABE", "1024000", "0,97 MB"},
      {"GR\xD6SSENANGABE", "5368709120", "5,00 GB"},
      {"GR\xD6SSENANGABE", "1152921504606846976", "1,00 EB"},
      {"GR\xD6SSENANGABE", "9223372036854775808", "DATEI.GR\xD6SSENANGABE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SubstVars("[Qz.DATEI." + c.key + " " + c.argument + "]"), c.want)
        << c.key << " " << c.argument;
  }
}

// A width of 0 or less is millimetres: the path then fits that many pixels
// (20 mm: 76 pixels at 96 dpi) in the default font.
TEST_F(FileKeys, KurzformInMillimetresFitsThePixelWidth) {
  const std::string path = "C:\\Programme\\Werkzeuge\\Unterordner\\Tabelle.xls";
  const std::string compact = SubstVars("[Qz.DATEI.KURZFORM -20;" + path + "]");
  EXPECT_LE(TextWidthPixels(compact), 76);
  EXPECT_NE(compact.find("..."), std::string::npos) << compact;
  EXPECT_EQ(SubstVars("[Qz.DATEI.KURZFORM -500;" + path + "]"), path);
}

TEST_F(FileKeys, ListsNamesByMaskAttributesAndPatterns) {
  const std::string all = T("/*.*");
  // A name beginning with "." is a hidden file: listed unless the filter leaves
  // hidden files out.
  EXPECT_EQ(SubstVars("[Qz.DATEI.LISTE " + T("/*.txt") + "]"),
            ".b.txt\r\na.txt\r\nbrief(1).txt\r\nbrief.txt\r\nGr\xF6\xDF"
            "e.txt\r\nleer.txt\r\nlf.txt\r\nzeilen.txt");
  EXPECT_EQ(SubstVars("[Qz.DATEI.LISTE " + T("/*.txt") + ";0]"),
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

// The writer's properties dialog: the file named in any case, its lines as the
// automated dialog service logs them (UTF-8); a missing file shows nothing.
TEST_F(FileKeys, ThePropertiesDialogShowsTheFile) {
  test::TempTree logFolder;
  test::AutomatedDialogs dialogs(logFolder.Path());
  dialogs.Answer("");
  Assign("DATEI.EIGENSCHAFTENDIALOG " + T("/zeilen.txt"), "1");
  Assign("DATEI.EIGENSCHAFTENDIALOG(x) " + T("/sub"), "");
  Assign("DATEI.EIGENSCHAFTENDIALOG " + T("/fehlt.txt"), "1");
  const std::vector<test::DialogEntry> shown = dialogs.Entries();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, "Properties");
  EXPECT_EQ(shown[0].title, "Eigenschaften von zeilen.txt");
  EXPECT_EQ(shown[0].buttons, "OK");
  const std::string folder = tree_.Path();
  const std::string lines[] = {
      "Name:\tzeilen.txt",
      "Dateityp:\tEinfaches Textdokument",
      "\xC3\x96"
      "ffnen mit:\t" +
          folder + "/bin/texteditor",
      "Ort:\t" + folder,
      "Gr\xC3\xB6\xC3\x9F"
      "e:\t16 Bytes (16 Bytes)",
      "Ge\xC3\xA4ndert:\tDonnerstag, 24. Dezember 2020, 12:30:00",
      "Letzter Zugriff:\tFreitag, 1. M\xC3\xA4rz 2041, 08:15:00",
      "Attribute:\tkeine",
  };
  for (const std::string& line : lines) {
    EXPECT_NE((shown[0].text + "\n").find(line + "\n"), std::string::npos) << line << "\n"
                                                                           << shown[0].text;
  }
  EXPECT_EQ(shown[1].title, "Eigenschaften von sub");
  EXPECT_NE(shown[1].text.find("Dateityp:\tOrdner\n"), std::string::npos) << shown[1].text;
  EXPECT_EQ(shown[1].text.find("Gr\xC3\xB6\xC3\x9F"
                               "e:"),
            std::string::npos)
      << shown[1].text;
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
