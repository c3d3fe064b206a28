#include "commands/keywords/single_keywords.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "commands/keywords/desktop_queries.h"
#include "core/run/return_stack.h"
#include "core/run/run_preparation.h"
#include "core/state/last_message.h"
#include "core/state/mci_results.h"
#include "core/state/sys_state.h"
#include "core/substitution/substitution.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/files/paths.h"
#include "platform/process/process_end.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "services/extension_service.h"
#include "services/system_service.h"
#include "services/sysvar_service.h"
#include "services/window_service.h"
#include "support/dialog_automation.h"
#include "support/fake_view.h"
#include "support/temp_tree.h"

namespace qz::test {
namespace {

struct Case {
  std::string text;
  std::string expected;
};

class KeywordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
    RegisterKeywords();
  }
  void TearDown() override { SetDefaultLocale(previous_); }

  static void ExpectValues(const std::vector<Case>& cases, bool query = false) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      EXPECT_EQ(SubstVars(c.text, query), c.expected);
    }
  }

  Runtime rt_;
  ScopedRuntime use_{rt_};
  QLocale previous_;
};

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::string AddressOf(const void* memory) {
  return std::to_string(reinterpret_cast<uintptr_t>(memory));
}

TEST_F(KeywordTest, TextKeywords) {
  ExpectValues({
      {"[GROSS abc\xE4]", "ABC\xC4"},
      {"[KLEIN ABC\xC4]", "abc\xE4"},
      {"[LEN a b]", "3"},
      {"[LEN]", "0"},
      {"[CRC abc]", "891568578"},
      {"[LINKS 3;abcdef]", "abc"},
      {"[LINKS -2;abcdef]", "abcd"},
      {"[LINKS 9;abc]", "abc"},
      {"[LINKS -9;abc]", ""},
      {"[LINKS x;abc]", ""},
      {"[RECHTS 2;abcdef]", "ef"},
      {"[RECHTS -2;abcdef]", ""},
      {"[MITTE 2;3;abcdef]", "bcd"},
      {"[MITTE -2;;abcdef]", "ef"},
      {"[MITTE 2;-2;abcdef]", "bcde"},
      {"[MITTE 9;2;abc]", ""},
      {"[MITTE 0;2;abc]", ""},
      {"[TEXTPOSITION CD;abcdef]", "3"},
      {"[TEXTPOSITION x;abcdef]", "0"},
      {"[TEXTPOSITIONAB 4;a;abcabc]", "4"},
      {"[TEXTPOSITIONAB 0;a;abcabc]", ""},
      {"[EINTRAGAUSLISTE 2;;a;b;c]", "b"},
      {"[EINTRAGAUSLISTE 2;\",\";\"x,y\",z]", "z"},
      {"[EINTRAGAUSLISTE 1;\",\";\"x,y\",z]", "x,y"},
      {"[EINTRAGAUSLISTE 4;;a;b;c]", ""},
      {"[EINTRAGAUSLISTE 0;;a;b;c]", ""},
      {"[ANZAHLEINTR\xC4GE ;a;b;]", "3"},
      {"[ANZAHLEINTR\xC4GE ;]", "1"},
      {"[ANZAHLZEILEN a^Mb]", "2"},
      {"[ZEILENANZAHL a^M]", "2"},
      {"[ANZAHLZEILEN]", "0"},
      {"[TEXTTEIL 2;5;aaa bbb ccc]", "bbb "},
      {"[TEXTTEIL 3;5;aaa bbb ccc]", "ccc"},
      {"[TEXTTEIL 4;5;aaa bbb ccc]", ""},
      {"[TEXTTEILE 99;5;aaa bbb ccc]", "3"},
      {"[TEXTTEILE 2;5;aaa bbb ccc]", "2"},
      {"[TEXTTEIL 1;2;abcdef]", "abcdef"},  // no blank: the whole text
      {"[ZEILEAUS 2;a^Mb^Mc]", "b"},
      {"[ZEILEAUS 4;a^Mb^Mc]", ""},
      {"[ZEILEL\xD6SCHEN 2;a^Mb^Mc]", "a\r\nc"},
      {"[ZEILEL\xD6SCHEN 7;a^Mb]", "a\r\nb"},
      {"[ZEILENSORTIEREN c^Ma^M\xE4^Mb]", "a\r\nb\r\nc\r\n\xE4"},
      {"[ZEICHENKETTE 3;ab]", "ababab"},
      {"[ZEICHENKETTE 0;ab]", ""},
      {"[ZEICHENKETTE -1;ab]", ""},
      {"[WENN 1>2;ja;nein]", "nein"},
      {"[WENN 2>1;ja;nein]", "ja"},
      {"[TEXTAUSWAHL 3;a;b;c]", "c"},
      {"[TEXTAUSWAHL 2;\"a;b\";c]", "c"},
      {"[TEXTAUSWAHL 4;a;b;c]", ""},
      {"[(]x[)]", "[x]"},
  });
}

TEST_F(KeywordTest, CharacterKeywords) {
  ExpectValues({
      {"[ASCII 65]", "A"},
      {"[ASCII 321]", "A"},
      {"[ASCII 228]", "\xE4"},
      {"[ASCII-CODE \xE4x]", "228"},
      {"[ASCII-CODE]", ""},
      {"[UNICODE 8364]", "\x80"},
      {"[UNICODE 1046]", "?"},  // a character Windows-1252 cannot hold
      {"[UNICODE 70000]", ""},
      {"[ASCII-UNICODE a\x80]", std::string("a\0\xAC\x20", 4)},
      {std::string("[UNICODE-ASCII a") + '\0' + "\xAC\x20]", "a\x80"},
  });
}

TEST_F(KeywordTest, NumberKeywords) {
  ExpectValues({
      {"[HEX 255]", "FF"},
      {"[HEX4 255]", "00FF"},
      {"[HEX2 4095]", "FF"},
      {"[HEX -1]", "FFFFFFFF"},
      {"[HEX8 1]", "00000001"},
      {"[HEX15 255]", "000FF"},  // in the range "HEX1" to "HEX8": its last digit pads
      {"[OCT 8]", "10"},
      {"[OCT -1]", "37777777777"},
      {"[OCT3 8]", "010"},
      {"[BIN4 5]", "0101"},
      {"[BIN 1]", "0000000000000001"},
      {"[BIN 65539]", "0000000000000011"},
      {"[WERT16 -1]", "65535"},
      {"[WERT16 32767]", "32767"},
      {"[WERT32 -1]", "4294967295"},
      {"[QZFARBE $255]", "255"},
      {"[NUMERISCH 3,5]", "1"},
      {"[NUMERISCH abc]", "0"},
      {"[RECHNE 1/4]", "0,25"},
      {"[PI]", "3,14159265358979"},
      {"[GRADINRAD]", "0,017453292"},
      {"[GRADINRAD 180]", "3,14159256"},
      {"[RADINGRAD]", "57,2957812199555"},
      {"[RND]", "0"},
      {"[ZUFALLSLISTE 1]", "\r\n"},
      {"[ZUFALLSLISTE 1001]", "\r\n"},
      {"[ZUFALLSLISTE 70000]", ""},
  });
  EXPECT_TRUE(IsNumeric(SubstVars("[TICKS]")));
}

TEST_F(KeywordTest, RandomKeywordsStayInTheirRange) {
  std::vector<std::string> list = LinesOf(SubstVars("[ZUFALLSLISTE 3]"));
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(LinesOf(SubstVars("[ZUFALLSLISTE 1000]")).size(), 1001u);
  for (int i = 0; i < 100; ++i) {
    const double value = StrToNumber(SubstVars("[ZUFALLSZAHL 10]"));
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 10);
  }
}

// The classic conversion left the value of an earlier conversion in place of
// one that failed; a number out of range gives an empty value.
TEST_F(KeywordTest, OutOfRangeConversionsGiveEmptyValues) {
  ExpectValues({
      {"[WERT16 -1]|[WERT16 70000]", "65535|"},
      {"[WERT32 -1]|[WERT32 5000000000]", "4294967295|"},
      {"[WERT16 -32769]", ""},
      {"[HEX 5000000000]", ""},
  });
}

// Sizes a script gives are capped: above the cap the value is empty rather than
// an allocation that ends the program.
TEST_F(KeywordTest, ScriptControlledSizesAreCapped) {
  ExpectValues({
      {"[ZEICHENKETTE 2000000000;x]", ""},
      {"[ZEICHENKETTE 300000000;x]", ""},
      {"[MEMCOPY 1;2000000000]", ""},
      {"[TEXTTEILE 2000000000;1;a b c]", "3"},
  });
  EXPECT_EQ(SubstVars("[ZEICHENKETTE 2000000;xyz]").size(), 6000000u);  // within the cap
}

TEST_F(KeywordTest, MemCopyReadsOwnMemoryAndSurvivesBadAddresses) {
  const std::string buffer = "Speicher\xE4";
  EXPECT_EQ(SubstVars("[MEMCOPY " + AddressOf(buffer.data()) + ";9]"), buffer);
  EXPECT_EQ(SubstVars("[MEMCOPY " + AddressOf(buffer.data()) + ";0]"), "");

  const long page = sysconf(_SC_PAGESIZE);
  void* mapping =
      mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapping, MAP_FAILED);
  auto* bytes = static_cast<char*>(mapping);
  std::fill(bytes, bytes + page, 'x');
  ASSERT_EQ(munmap(bytes + page, page), 0);  // the second page is gone
  ExpectValues({
      {"[MEMCOPY 1;10]", ""},
      {"[MEMCOPY -5;10]", ""},
      {"[MEMCOPY " + AddressOf(bytes + page) + ";4]", ""},
      {"[MEMCOPY " + AddressOf(bytes + page - 2) + ";4]", ""},  // partly readable
      {"[MEMCOPY " + AddressOf(bytes + page - 2) + ";2]", "xx"},
  });
  munmap(bytes, page);
}

TEST_F(KeywordTest, SystemAndRunStateKeywords) {
  Preparation().gAppPath = "/opt/quazor/";
  qz::Run().gMsgBoxResult = 6;
  ReturnLines() = {10, 20};
  SysState().DefaultObjects = "Obj1\r\nObj2";
  SysState().PopupMenuChoice = 5;
  SysState().InputCancelled = true;
  Mci().gMciResult = "playing";
  Mci().gMciError = "Kein Ger\xE4t";
  CurrentScript().ObjectID = "ID7";
  CurrentScript().ObjectName = "Knopf";
  ExpectValues({
      {"[APPVERSION]", "4.0.5"},
      {"[APPVERSIONR]", "4.0.5.1"},
      {"[APPVERSIONL]", "400005"},
      {"[APPBUILD]", "1"},
      {"[APPDATUM]", "15.08.2010"},
      {"[APPPFAD]", "/opt/quazor/"},
      {"[PFAD]", "/opt/quazor/"},  // the script "NEU" has no folder
      {"[ANTWORT]", "6"},
      {"[ANTWORTTEXT]", "Ja"},
      {"[STAPELGR\xD6\xDF"
       "E]",
       "3"},
      {"[AUFRUFZEILE]", "21"},
      {"[AUFRUFZEILE 2]", "11"},
      {"[AUFRUFZEILE 5]", "21"},
      {"[STANDARDOBJEKT]", "Obj1\r\nObj2"},
      {"[POPUPMEN\xDC]", "5"},
      {"[EINGABEABGEBROCHEN]", "1"},
      {"[MULTIMEDIA]", "playing"},
      {"[MULTIMEDIAFEHLER]", "Kein Ger\xE4t"},
      {"[OBJEKTID]", "ID7"},
      {"[OBJEKTNAME]", "Knopf"},
      {"[KONTEXTTIEFE]", "0"},
      {"[WINNT]", "1"},
      {"[WINDIR]", GetWinDir() + "/"},
      {"[WINSYSDIR]", GetSysDir() + "/"},
      {"[ADMINISTRATORRECHTE]", IsUserAdmin() ? "1" : "0"},
  });
  qz::Run().gMsgBoxResult = 9;
  ReturnLines().clear();
  CurrentScript().FN = "/home/anna/skripte/test.QZ4";
  ExpectValues({{"[ANTWORTTEXT]", ""}, {"[AUFRUFZEILE]", "1"}, {"[PFAD]", "/home/anna/skripte/"}});
}

TEST_F(KeywordTest, AnswerWordsOfEveryButton) {
  const std::vector<std::string> words = {"OK",         "Abbrechen", "Beenden", "Wiederholen",
                                          "Ignorieren", "Ja",        "Nein"};
  for (int answer = 1; answer <= 7; ++answer) {
    qz::Run().gMsgBoxResult = static_cast<int16_t>(answer);
    EXPECT_EQ(SubstVars("[ANTWORTTEXT]"), words[static_cast<size_t>(answer) - 1]);
  }
}

TEST_F(KeywordTest, ContextDepthCountsTheLocalScopes) {
  auto outer = CurrentScript().Variables;
  auto inner = std::make_shared<clVarContext>();
  inner->ParentContext = outer;
  CurrentScript().Variables = inner;
  EXPECT_EQ(SubstVars("[KONTEXTTIEFE]"), "1");
  CurrentScript().Variables = outer;
}

TEST_F(KeywordTest, DateAndTimeFollowTheLocaleAndFormats) {
  const QDate today = QDate::currentDate();
  const std::string date = SubstVars("[DATUM]");
  if (QDate::currentDate() == today) {
    EXPECT_EQ(date, QStringToAnsi(today.toString("dd.MM.yyyy")));
    // With a format DATUM is the serial day, so the format shows any part of it.
    EXPECT_EQ(SubstVars("[DATUM\xA7yyyy-mm-dd]"), QStringToAnsi(today.toString("yyyy-MM-dd")));
  }
  const QRegularExpression clock("^\\d\\d:\\d\\d:\\d\\d$");
  EXPECT_TRUE(clock.match(QString::fromStdString(SubstVars("[ZEIT]"))).hasMatch());
  const double fraction =
      StrToNumber(SubstVars("[ZEIT\xA7"
                            "0.000000]"));
  EXPECT_GE(fraction, 0);
  EXPECT_LT(fraction, 1);
  const double seconds = StrToNumber(SubstVars("[LFDZEIT]"));
  EXPECT_GE(seconds, 0);
  EXPECT_LT(seconds, 86400);
}

TEST_F(KeywordTest, VersionAndFoldersOfTheSystem) {
  EXPECT_GT(StrToNumber(SubstVars("[WINVERSION]")), 0);
  EXPECT_EQ(SubstVars("[AKTPFAD]"), ToScriptPath(CurrentFolder()));
  ::setenv("temp", "/var/tmp/qz", 1);
  EXPECT_EQ(SubstVars("[TEMPPFAD]"), "/var/tmp/qz/");
  ::unsetenv("temp");
  EXPECT_TRUE(SubstVars("[TEMPPFAD]").ends_with("/"));
}

TEST_F(KeywordTest, NeighbourServicesAnswerTheirKeywords) {
  System().GetSpecialFolder = [](int folder) { return folder == 5 ? "/home/anna/Dokumente" : ""; };
  System().GetForegroundTitle = [] { return std::string("Editor"); };
  System().GetForegroundWindow = [] { return int64_t{4711}; };
  Windows().LastDdeText = [] { return std::string("BEFEHL"); };
  Windows().DdeTopicName = [] { return std::string("Thema"); };
  Extensions().PluginExists = [](int command) { return command == 57; };
  System().RegisterWindowMessage = [](const std::string& name) {
    return name == "QZMESSAGE" ? 0xC123u : 0u;
  };
  ExpectValues({
      {"[SPEZIALVERZEICHNIS 2+3]", "/home/anna/Dokumente/"},
      {"[SPEZIALVERZEICHNIS 1]", ""},
      {"[AKTFENSTER]", "Editor"},
      {"[AKTFENSTERNUMMER]", "4711"},
      {"[DDE]", "BEFEHL"},
      {"[DDENAME]", "Thema"},
      {"[PLUGININSTALLIERT 57]", "1"},
      {"[PLUGININSTALLIERT 58]", "0"},
      {"[MESSAGEANMELDEN QzMessage]", std::to_string(0xC123)},
  });
}

TEST_F(KeywordTest, ClipboardKeywords) {
  QGuiApplication::clipboard()->setText(
      QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                        "e"));
  System().IsOwnClipFormatAvailable = [](const std::string& format) { return format == "EIGEN"; };
  System().GetOwnClipText = [](const std::string& format, std::string& text, bool& ok) {
    ok = format == "EIGEN";
    text = ok ? "Daten" : "";
  };
  ExpectValues({
      {"[CLIPBOARD]",
       "Gr\xFC\xDF"
       "e"},
      {"[CLIPBOARDNICHTLEER]", "1"},
      {"[CLIPBOARDNICHTLEER eigen]", "1"},
      {"[CLIPBOARDNICHTLEER fremd]", "0"},
      {"[CLIPBOARD eigen]", "Daten"},
      {"[CLIPBOARD va4vize]", ""},
  });
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(SubstVars("[CLIPBOARDNICHTLEER]"), "0");
}

TEST_F(KeywordTest, ScreenFonts) {
  const std::vector<std::string> fonts = LinesOf(SubstVars("[SCHRIFTENLISTE]"));
  const std::string count = SubstVars("[ANZAHLSCHRIFTEN]");
  if (count == "0") GTEST_SKIP() << "no fonts on this system";
  EXPECT_EQ(count, std::to_string(fonts.size()));
  EXPECT_EQ(SubstVars("[SCHRIFT 1]"), fonts.front());
  EXPECT_EQ(SubstVars("[SCHRIFT " + count + "]"), fonts.back());
  ExpectValues({{"[SCHRIFT 0]", ""}, {"[SCHRIFT " + count + "+1]", ""}});
}

TEST_F(KeywordTest, WithoutFocusOrActiveWindowTheDesktopKeywordsAreNeutral) {
  ExpectValues({{"[CURSORPOSITIONX]", "0"}, {"[CURSORPOSITIONY]", "0"}, {"[AKTIVESFENSTER]", ""}});
}

// The display's queries replaced for one test; the process's own come back after.
class ReplacedDesktopQueries {
 public:
  explicit ReplacedDesktopQueries(DesktopQueries queries)
      : saved_(std::exchange(TheDesktopQueries(), std::move(queries))) {}
  ~ReplacedDesktopQueries() { TheDesktopQueries() = std::move(saved_); }
  ReplacedDesktopQueries(const ReplacedDesktopQueries&) = delete;
  ReplacedDesktopQueries& operator=(const ReplacedDesktopQueries&) = delete;

 private:
  DesktopQueries saved_;
};

TEST_F(KeywordTest, TheDesktopKeywordsAnswerFromTheDisplaysQueries) {
  const auto view = qz::testing::LoadFakeView("Haupt");
  DesktopQueries queries;
  queries.activeWindow = [&view] { return view->Handle(); };
  queries.caret = [] { return QRect(7, 9, 1, 12); };
  queries.clipboardHasText = [] { return true; };
  queries.clipboardText = [] { return QString("Notiz"); };
  queries.screenFonts = [] { return QStringList{"Alpha", "Beta"}; };
  const ReplacedDesktopQueries replaced(std::move(queries));
  ExpectValues({
      {"[AKTIVESFENSTER]", "Haupt"},
      {"[CURSORPOSITIONX]", "7"},
      {"[CURSORPOSITIONY]", "9"},
      {"[CLIPBOARDNICHTLEER]", "1"},
      {"[CLIPBOARD]", "Notiz"},
      {"[ANZAHLSCHRIFTEN]", "2"},
      {"[SCHRIFT 2]", "Beta"},
      {"[SCHRIFT 3]", ""},
      {"[SCHRIFTENLISTE]", "Alpha\r\nBeta"},
  });
}

TEST_F(KeywordTest, WithoutTheDisplayTheDesktopKeywordsAreEmpty) {
  qz::testing::LoadFakeView("Haupt");
  const ReplacedDesktopQueries replaced{DesktopQueries{}};
  ExpectValues({
      {"[AKTIVESFENSTER]", ""},
      {"[CURSORPOSITIONX]", "0"},
      {"[CURSORPOSITIONY]", "0"},
      {"[CLIPBOARDNICHTLEER]", "0"},
      {"[CLIPBOARD]", ""},
      {"[ANZAHLSCHRIFTEN]", "0"},
      {"[SCHRIFT 1]", ""},
      {"[SCHRIFTENLISTE]", ""},
  });
}

TEST_F(KeywordTest, InputBoxAsksWithPromptAndTitle) {
  test::TempTree tree;
  test::AutomatedDialogs dialogs(tree.Path());
  dialogs.Answer("Hallo Welt\n<Abbrechen>\n\n");
  EXPECT_EQ(SubstVars("[EINGABEDIALOG Wie hei\xDFt du?;Name]"), "Hallo Welt");
  EXPECT_EQ(SubstVars("[EINGABEDIALOG a;b]"), "");  // cancelled
  EXPECT_EQ(SubstVars("[EINGABEDIALOG]"), "");
  const auto boxes = dialogs.Entries();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].kind, "InputBox");
  EXPECT_EQ(boxes[0].title, "Name");
  EXPECT_EQ(boxes[0].text, "Wie hei\xC3\x9Ft du?");
  EXPECT_EQ(boxes[2].title, "Eingabe");
  EXPECT_EQ(boxes[2].text, "Bitte Text eingeben");
}

TEST_F(KeywordTest, ColourAndFolderChoice) {
  std::vector<std::string> asked;
  SysVars().PickColor = [&](int32_t colour, bool& cancelled) {
    asked.push_back("Farbe " + std::to_string(colour));
    cancelled = colour == 0;
    return colour + 1;
  };
  System().BrowseForFolder = [&](const std::string& start, const std::string& title) {
    asked.push_back(title + "|" + start);
    return title == "Nichts" ? std::string() : std::string("/home/anna");
  };
  ExpectValues({
      {"[FARBWAHL $255]", "256"},
      {"[FARBWAHL $0]", ""},
      {"[VERZEICHNISWAHL Ordner w\xE4hlen;/tmp/]", "/home/anna/"},
      {"[VERZEICHNISWAHL Nichts]", ""},
  });
  EXPECT_EQ(asked,
            (std::vector<std::string>{"Farbe 255", "Farbe 0", "Ordner w\xE4hlen|/tmp", "Nichts|"}));
}

std::set<std::string> TempFiles() {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(PrivateTempFolder())) {
    files.insert(entry.path().filename().string());
  }
  return files;
}

TEST_F(KeywordTest, TemporaryFilesAreNewFilesInThePrivateFolder) {
  const std::string first = SubstVars("[TEMPDATEI]");
  const std::string second = SubstVars("[TEMPDATEI]");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.starts_with(ToScriptPath(PrivateTempFolder())));
  EXPECT_TRUE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(second));
}

// Every file that TEMPDATEI hands out is deleted at the program end, not only the
// last one. The program ends in a child process, which leaves the private folder
// of this process alone, so only the deletion of the files themselves counts.
TEST_F(KeywordTest, EveryTemporaryFileIsDeletedAtTheProgramEnd) {
  const std::set<std::string> before = TempFiles();
  EXPECT_EXIT(
      {
        SubstVars("[TEMPDATEI][TEMPDATEI][TEMPDATEI]");
        EndProcess(0);
      },
      ::testing::ExitedWithCode(0), "");
  for (const std::string& file : TempFiles()) EXPECT_TRUE(before.contains(file)) << file;
}

TEST_F(KeywordTest, FileEnumerationHandsOutOneNameAfterAnother) {
  test::TempTree tree;
  for (const char* name : {"a.txt", "b.TXT", "c.txt", "d.dat", ".versteckt.txt"}) {
    tree.Write(name, "x");
  }
  tree.MakeDir("ordner.txt");
  const std::string folder = ToScriptPath(tree.Path());
  std::vector<std::string> names = {SubstVars("[DATEIEN " + folder + "/*.txt;0]")};
  for (int i = 0; i < 3; ++i) names.push_back(SubstVars("[DATEIEN]"));
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.TXT", "c.txt", ""}));

  const auto all = [&](const std::string& listText) {
    std::vector<std::string> found = {SubstVars("[DATEIEN " + listText + "]")};
    while (!found.back().empty()) found.push_back(SubstVars("[DATEIEN]"));
    found.pop_back();
    std::sort(found.begin(), found.end());
    return found;
  };
  EXPECT_EQ(all(folder + "/*.txt;16"),
            (std::vector<std::string>{"a.txt", "b.TXT", "c.txt", "ordner.txt"}));
  // Hidden and system files count by default (6).
  EXPECT_EQ(all(folder + "/*.txt"),
            (std::vector<std::string>{".versteckt.txt", "a.txt", "b.TXT", "c.txt"}));
  EXPECT_EQ(all("\"" + folder + "/*.dat\""), (std::vector<std::string>{"d.dat"}));
  EXPECT_EQ(SubstVars("[DATEIEN " + folder + "/*.xyz]"), "");
}

// In query mode no keyword shows a dialog, creates a file, reads memory, sets a
// variable or moves the file enumeration on; the others answer as usual.
TEST_F(KeywordTest, QueryModeHasNoSideEffects) {
  test::TempTree tree;
  test::AutomatedDialogs dialogs(tree.Path());
  dialogs.Answer("Hallo\n");
  bool asked = false;
  SysVars().PickColor = [&](int32_t colour, bool&) {
    asked = true;
    return colour;
  };
  System().BrowseForFolder = [&](const std::string&, const std::string&) {
    asked = true;
    return std::string("/");
  };
  tree.Write("dateien/a.txt", "x");
  tree.Write("dateien/b.txt", "x");
  const std::string mask = ToScriptPath(tree.Path("dateien")) + "/*.txt";
  ASSERT_EQ(SubstVars("[DATEIEN " + mask + "]"), "a.txt");
  const std::set<std::string> filesBefore = TempFiles();
  const std::string buffer = "geheim";

  ExpectValues(
      {
          {"[EINGABEDIALOG a;b]", ""},
          {"[TEMPDATEI]", ""},
          {"[FARBWAHL 1]", ""},
          {"[VERZEICHNISWAHL a;b]", ""},
          {"[MEMCOPY " + AddressOf(buffer.data()) + ";6]", ""},
          {"[DATEIEN]", ""},
          {"[DATEIEN " + mask + "]", ""},
          {"[GROSS abc]", "ABC"},
      },
      true);
  // Every keyword, with and without arguments.
  const std::vector<std::string> allKeywords = {"AKTIVESFENSTER",
                                                "GROSS",
                                                "KLEIN",
                                                "QZFARBE",
                                                "LEN",
                                                "CRC",
                                                "HEX",
                                                "HEX4",
                                                "OCT",
                                                "OCT2",
                                                "BIN",
                                                "BIN8",
                                                "WERT16",
                                                "WERT32",
                                                "TICKS",
                                                "LINKS",
                                                "RECHTS",
                                                "MITTE",
                                                "TEXTPOSITION",
                                                "TEXTPOSITIONAB",
                                                "EINTRAGAUSLISTE",
                                                "ANZAHLEINTR\xC4GE",
                                                "ANZAHLZEILEN",
                                                "ZEILENANZAHL",
                                                "TEXTTEIL",
                                                "TEXTTEILE",
                                                "ZEILEAUS",
                                                "ZEILEL\xD6SCHEN",
                                                "ZEILENSORTIEREN",
                                                "ASCII",
                                                "ASCII-CODE",
                                                "UNICODE",
                                                "ASCII-UNICODE",
                                                "UNICODE-ASCII",
                                                "ZEICHENKETTE",
                                                "NUMERISCH",
                                                "RECHNE",
                                                "WENN",
                                                "TEXTAUSWAHL",
                                                "PI",
                                                "GRADINRAD",
                                                "RADINGRAD",
                                                "RND",
                                                "ZUFALLSZAHL",
                                                "ZUFALLSLISTE",
                                                "PFAD",
                                                "AKTPFAD",
                                                "SPEZIALVERZEICHNIS",
                                                "DATUM",
                                                "ZEIT",
                                                "MEMCOPY",
                                                "EINGABEDIALOG",
                                                "ANTWORT",
                                                "ANTWORTTEXT",
                                                "FARBWAHL",
                                                "LFDZEIT",
                                                "VERZEICHNISWAHL",
                                                "WINDIR",
                                                "WINSYSDIR",
                                                "WINVERSION",
                                                "WINNT",
                                                "AKTFENSTER",
                                                "AKTFENSTERNUMMER",
                                                "CLIPBOARDNICHTLEER",
                                                "CLIPBOARD",
                                                "MULTIMEDIA",
                                                "MULTIMEDIAFEHLER",
                                                "APPDATUM",
                                                "APPVERSION",
                                                "APPVERSIONR",
                                                "APPVERSIONL",
                                                "APPBUILD",
                                                "APPPFAD",
                                                "STAPELGR\xD6\xDF"
                                                "E",
                                                "AUFRUFZEILE",
                                                "TEMPPFAD",
                                                "TEMPDATEI",
                                                "DDE",
                                                "DDENAME",
                                                "POPUPMEN\xDC",
                                                "ANZAHLSCHRIFTEN",
                                                "SCHRIFT",
                                                "SCHRIFTENLISTE",
                                                "DATEIEN",
                                                "PLUGININSTALLIERT",
                                                "ADMINISTRATORRECHTE",
                                                "MESSAGEANMELDEN",
                                                "CURSORPOSITIONX",
                                                "CURSORPOSITIONY",
                                                "KONTEXTTIEFE",
                                                "STANDARDOBJEKT",
                                                "EINGABEABGEBROCHEN",
                                                "OBJEKTID",
                                                "OBJEKTNAME",
                                                "(",
                                                ")"};
  // A variable of each name shows that the keyword, not the variable, answered.
  for (const std::string& name : allKeywords)
    CurrentScript().Variables->SetVar(name, "Variable", true);
  for (const std::string& name : allKeywords) {
    SCOPED_TRACE(name);
    EXPECT_NE(SubstVars("[" + name + "]", true), "Variable");
    EXPECT_NE(SubstVars("[" + name + " 1;2;" + mask + "]", true), "Variable");
  }
  EXPECT_EQ(CurrentScript().Variables->Vars().size(), allKeywords.size());
  EXPECT_TRUE(dialogs.Entries().empty());
  EXPECT_FALSE(asked);
  EXPECT_EQ(TempFiles(), filesBefore);
  EXPECT_EQ(SubstVars("[DATEIEN]"), "b.txt");  // the enumeration did not move
}

TEST_F(KeywordTest, KeywordsEndTheResolutionEvenWithoutAValue) {
  CurrentScript().Variables->SetVar("TEXTTEIL", "Variable", true);
  CurrentScript().Variables->SetVar("GROSSE", "Variable", true);
  ExpectValues({{"[TEXTTEIL 4;5;a]", ""}, {"[GROSSE]", "Variable"}, {"[gross abc]", "ABC"}});
}

}  // namespace
}  // namespace qz::test
