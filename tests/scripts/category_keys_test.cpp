// Every read key of the categories whose keys are found through a table, read
// by a script run by the real program: each key answers as it always has, a
// name that is no key answers empty, and a key in lower case is found too where
// the category folds the name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

using namespace std::string_view_literals;

struct CategoryCase {
  const char* name;
  std::vector<std::string> setup;  // lines run before the keys are read
  std::vector<std::string> keys;   // references, each traced with a "|" before it
  std::string_view expected;       // as the program answered before the keys were in tables
  bool pdfPrinter = false;         // the PDF file printer stands in for a real one
};

std::string Traced(const CategoryCase& category) {
  ScriptHarness harness;
  harness.SetEnvironment("TZ", "Europe/Berlin");
  harness.SetEnvironment("LC_ALL", "C.UTF-8");
  if (category.pdfPrinter) harness.SetEnvironment("QUAZOR_PRINT_PDF", harness.Folder());
  std::vector<std::string> lines = category.setup;
  for (const std::string& key : category.keys) lines.push_back(Trace("|" + key));
  lines.push_back(ShowTraceAndEnd());
  const ScriptRun run = harness.RunLines(lines);
  EXPECT_EQ(run.dialogs.size(), 1u) << category.name << ": " << run.err;
  if (run.dialogs.empty()) return {};
  // The folder a run gets is new each time; it is named by a mark.
  std::string text = run.dialogs.back().text;
  for (size_t at = text.find(harness.Folder()); at != std::string::npos;
       at = text.find(harness.Folder())) {
    text.replace(at, harness.Folder().size(), "<folder>");
  }
  return text;
}

class CategoryKeys : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryKeys, EveryKeyAnswersAsBefore) {
  const CategoryCase& category = GetParam();
  EXPECT_EQ(Traced(category), category.expected) << category.name;
}

const CategoryCase kCategories[] = {
    {"CODE",
     {},
     {"[Qz.CODE.KOMPRIMIEREN aaaaaaaaaabbbbbbbbbb]",
      "[Qz.CODE.DEKOMPRIMIEREN [Qz.CODE.KOMPRIMIEREN abcabcabc]]",
      "[Qz.CODE.BASE64 Hallo Welt]",
      "[Qz.CODE.AUSBASE64 SGFsbG8gV2VsdA==]",
      "[Qz.CODE.BASE64CODE]",
      "[Qz.CODE.CRC Hallo]",
      "[Qz.CODE.UTF8 Gr\xC3\xBC\xC3\x9F"
      "e]",
      "[Qz.CODE.AUSUTF8 [Qz.CODE.UTF8 \xC3\xA4\xC3\xB6\xC3\xBC]]",
      "[Qz.CODE.BITSETZEN 8;1]",
      "[Qz.CODE.BITL\xC3\x96SCHEN 15;2]",
      "[Qz.CODE.BITSSETZEN 8;3]",
      "[Qz.CODE.BITSL\xC3\x96SCHEN 15;3]",
      "[Qz.CODE.BIN\xC3\x84RWERT1 A]",
      "[Qz.CODE.BIN\xC3\x84RWERT2 AB]",
      "[Qz.CODE.BIN\xC3\x84RWERT4 ABCD]",
      "[Qz.CODE.BIN\xC3\x84R1 66]",
      "[Qz.CODE.BIN\xC3\x84R2 17217]",
      "[Qz.CODE.BIN\xC3\x84R4 1145258561]",
      "[Qz.CODE.BASE64$ ab]",
      "[Qz.CODE.CRC(x) Hallo]",
      "[Qz.CODE.KEINSCHL\xC3\x9CSSEL x]"},
     "|HE3\r\0\x14\0\0\0\x2\0a\x1"
     "b\x1\x2\0\xC3\xBC\xF;|abcabcabc;|SGFsbG8gV2VsdA==;|Hallo Welt;"
     "|ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/;|2025004757;"
     "|Gr\xC3\x83\xC2\xBC\xC3\x83\xC5\xB8"
     "e;|\xC3\xA4\xC3\xB6\xC3\xBC;|257;|2;|11;|0;|65;|16961;|1145258561;|B;|AC;|ABCD;|YWI=;|;|;"sv},
    {"DATUM",
     {},
     {"[Qz.DATUM.LANG 24.12.2023 18:30:00]", "[Qz.DATUM.KURZ 24.12.2023 18:30:00]",
      "[Qz.DATUM.WERT 24.12.2023 18:30:00]", "[Qz.DATUM.AUSWERT 45284.5]",
      "[Qz.DATUM.SQL 24.12.2023]", "[Qz.DATUM.UNIX 24.12.2023 18:30:00]",
      "[Qz.DATUM.VONUNIX 1703442600]", "[Qz.DATUM.UTC 24.07.2023 18:30:00]",
      "[Qz.DATUM.VONUTC 24.12.2023 18:30:00]", "[Qz.DATUM.ADDIEREN 24.12.2023;3;m]",
      "[Qz.DATUM.SUBTRAHIEREN 24.12.2023;20.12.2023]",
      "[Qz.DATUM.DIFFERENZ 01.01.2023;24.12.2023;ww]", "[Qz.DATUM.ZEITINSEKUNDEN 01:02:03]",
      "[Qz.DATUM.SEKUNDENINZEIT 3723]", "[Qz.DATUM.ZEITANGABE 3723.5;2]",
      "[Qz.DATUM.KEINSCHL\xC3\x9CSSEL 24.12.2023 18:30:00]"},
     "|Sonntag, 24. Dezember 2023;|24.12.2023;|45284,7708333333;|24.12.2023 12:00:00;|12/24/2023;"
     "|1703442600;|24.12.2023 18:30:00;|24.07.2023 16:30:00;|24.12.2023 19:30:00;|24.03.2024;"
     "|03.01.1900;|51;|3723;|01:02:03;| 1 Std. 2 Min. 4 Sek.;|24.12.2023 18:30:00;"sv},
    {"DRAGDROP",
     {Assign("DRAGDROP.DD.X", "12"), Assign("DRAGDROP.DD.Y", "34"), Assign("DRAGDROP.DD.MAUS", "1"),
      Assign("DRAGDROP.DD.SHIFT", "2"), Assign("DRAGDROP.DD.STATUS", "3"),
      Assign("DRAGDROP.AKTION", "1"), Assign("DRAGDROP.DATEIMASKE", "*.txt")},
     {"[Qz.DRAGDROP.AKTION]", "[Qz.DRAGDROP.LETZTEAKTION]", "[Qz.DRAGDROP.ERLAUBTEAKTION]",
      "[Qz.DRAGDROP.MAUSTASTE]", "[Qz.DRAGDROP.UMSCHALTTASTE]", "[Qz.DRAGDROP.STATUS]",
      "[Qz.DRAGDROP.X]", "[Qz.DRAGDROP.Y]", "[Qz.DRAGDROP.FORMATDA(1)]", "[Qz.DRAGDROP.DATEN(1)]",
      "[Qz.DRAGDROP.DATEIANZAHL]", "[Qz.DRAGDROP.DATEILISTE]", "[Qz.DRAGDROP.DATEI(0)]",
      "[Qz.DRAGDROP.DATEIMASKE]", "[Qz.DRAGDROP.KEINSCHL\xC3\x9CSSEL]"},
     "|1;|0;|0;|1;|2;|3;|12;|34;|;|;|0;|;|;|*.txt;|;"sv},
    {"BALLOON",
     {Assign("BALLOON(b).TITEL", "Titel"), Assign("BALLOON(b).TEXT", "Text"),
      Assign("BALLOON(b).HINTERGRUNDFARBE", "$255"), Assign("BALLOON(b).SCHRIFTFARBE", "$65280"),
      Assign("BALLOON(b).ICON", "2"), Assign("BALLOON(b).TYP", "1"),
      Assign("BALLOON(b).SCHLIESSSYMBOL", "1"), Assign("BALLOON(b).ZENTRIERT", "True"),
      Assign("BALLOON(b).VERZ\xC3\x96GERUNG", "1.5"), Assign("BALLOON(b).SICHTBARZEIT", "4")},
     {"[Qz.BALLOON(b).TITEL]", "[Qz.BALLOON(b).TEXT]", "[Qz.BALLOON(b).HINTERGRUNDFARBE]",
      "[Qz.BALLOON(b).SCHRIFTFARBE]", "[Qz.BALLOON(b).ICON]", "[Qz.BALLOON(b).TYP]",
      "[Qz.BALLOON(b).SCHLIE\xC3\x9FSYMBOL]", "[Qz.BALLOON(b).SCHLIESSSYMBOL]",
      "[Qz.BALLOON(b).ZENTRIERT]", "[Qz.BALLOON(b).VERZ\xC3\x96GERUNG]",
      "[Qz.BALLOON(b).SICHTBARZEIT]", "[Qz.BALLOON(b).ELEMENT]", "[Qz.BALLOON(b).titel]",
      "[Qz.BALLOON.ANZAHL]", "[Qz.BALLOON(b).KEINSCHL\xC3\x9CSSEL]"},
     "|Titel;|Text;|255;|65280;|2;|1;|1;|1;|True;|1,5;|4;|0;|Titel;|1;|;"sv},
    {"DRUCKER",
     {Assign("DRUCKER.KOPIEN", "2"), Assign("DRUCKER.ZOOM", "80"), Assign("DRUCKER.EINZUG", "7"),
      Assign("DRUCKER.X", "10"), Assign("DRUCKER.Y", "20")},
     {"[Qz.DRUCKER.ANZAHL]",
      "[Qz.DRUCKER.LISTE]",
      "[Qz.DRUCKER.PIXELPERMM]",
      "[Qz.DRUCKER.MMPERPIXEL]",
      "[Qz.DRUCKER.MMPERPIXELY]",
      "[Qz.DRUCKER.FARBEN]",
      "[Qz.DRUCKER.SEITE]",
      "[Qz.DRUCKER.NAME]",
      "[Qz.DRUCKER.BREITE]",
      "[Qz.DRUCKER.H\xC3\x96HE]",
      "[Qz.DRUCKER.SEITENBREITE]",
      "[Qz.DRUCKER.SEITENH\xC3\x96HE]",
      "[Qz.DRUCKER.ANSCHLUSS]",
      "[Qz.DRUCKER.TREIBER]",
      "[Qz.DRUCKER.RANDLINKS]",
      "[Qz.DRUCKER.RANDOBEN]",
      "[Qz.DRUCKER.X]",
      "[Qz.DRUCKER.Y]",
      "[Qz.DRUCKER.AUSRICHTUNG]",
      "[Qz.DRUCKER.SCHRIFT]",
      "[Qz.DRUCKER.DOPPELSEITIG]",
      "[Qz.DRUCKER.KOPIEN]",
      "[Qz.DRUCKER.EINZUG]",
      "[Qz.DRUCKER.ZOOM]",
      "[Qz.DRUCKER.DPI]",
      "[Qz.DRUCKER.HDC]",
      "[Qz.DRUCKER(Eine lange Zeile).TEXTBREITE]",
      "[Qz.DRUCKER(Zeile\xC2\xB6Zeile).TEXTH\xC3\x96HE]",
      "[Qz.DRUCKER.SCALEMODE]",
      "[Qz.DRUCKER(1).scalemode]",
      "[Qz.DRUCKER.KEINSCHL\xC3\x9CSSEL]"},
     "|1;|PDF;|47,244094488189;|0,0211666666666667;|0,0211666666666667;|16777216;|0;|PDF;|202;|289;"
     "|210;|297;|<folder>;|PDF;|4;|4;|10;|20;|1;|Arial;|1;|2;|7;|80;|1200;|1;|25,357666473203;"
     "|3,93699996996307;|1;|1;|;"sv,
     true},
    {"TIMER",
     {Assign("TIMER(t).EREIGNIS", " Tick "), Assign("TIMER(t).ENDLOS", "1"),
      Assign("TIMER(t).BEDINGUNG", "a=1"), Assign("TIMER(t).INTERVALL", "60000"),
      Assign("TIMER(t).ABLAUFZEIT", "00:00:00"), Trace("[Qz.TIMER(t).INTERVALL]"),
      Assign("TIMER(t).STOPP", "1"), Trace("[Qz.TIMER(t).INTERVALL]"),
      Assign("TIMER(t).START", "2:00"), Trace("[Qz.TIMER(t).INTERVALL]"),
      Assign("TIMER(t).START", ""), Assign("TIMER(u).UNBEKANNT", "1")},
     {"[Qz.TIMER(t).INTERVALL]", "[Qz.TIMER(t).ENDLOS]", "[Qz.TIMER(t).EREIGNIS]",
      "[Qz.TIMER(t).BEDINGUNG]", "[Qz.TIMER(u).INTERVALL]", "[Qz.TIMER(t).KEINSCHL\xC3\x9CSSEL]"},
     "60000;0;7200000;|7200000;|1;|Tick;|a=1;|0;|;"sv},
    {"DRUCKER writes",
     {Assign("DRUCKER.X", "10"), Assign("DRUCKER.DOPPELSEITIG", "2"), Assign("DRUCKER.FARBEN", "1"),
      Assign("DRUCKER.DPI", "300"), Assign("DRUCKER.KOPIEN", "0"),
      Assign("DRUCKER.AUSRICHTUNG", "2"), Assign("DRUCKER.SCHRIFT", "Courier"),
      Assign("DRUCKER.EINZUG", "70000"), Trace("[Qz.DRUCKER.DOPPELSEITIG]"),
      Trace("[Qz.DRUCKER.SEITE]"), Assign("DRUCKER.STOPP", "1")},
     {"[Qz.DRUCKER.FARBEN]", "[Qz.DRUCKER.DPI]", "[Qz.DRUCKER.KOPIEN]", "[Qz.DRUCKER.AUSRICHTUNG]",
      "[Qz.DRUCKER.BREITE]", "[Qz.DRUCKER.SCHRIFT]", "[Qz.DRUCKER.EINZUG]", "[Qz.DRUCKER.SEITE]"},
     "1;0;|16;|300;|1;|2;|289;|Courier;|15;|0;"sv,
     true},
    {"DRAGDROP writes",
     {Assign("DRAGDROP.DD.EFFEKT", "2"), Trace("[Qz.DRAGDROP.AKTION]"),
      Assign("DRAGDROP.DD.MAUS", "70000"), Assign("DRAGDROP.DRAGDATEN", "x"),
      Assign("DRAGDROP.DRAGDATEI", "/tmp/x")},
     {"[Qz.DRAGDROP.MAUSTASTE]", "[Qz.DRAGDROP.DATEIANZAHL]"},
     "2;|0;|0;"sv},
    {"FARBE",
     {},
     {"[Qz.FARBE.WERT $1193046]", "[Qz.FARBE.ROT $1193046]", "[Qz.FARBE.GR\xC3\x9CN $1193046]",
      "[Qz.FARBE.BLAU $1193046]", "[Qz.FARBE.GRAU $1193046]", "[Qz.FARBE.C $1193046]",
      "[Qz.FARBE.M $1193046]", "[Qz.FARBE.Y $1193046]", "[Qz.FARBE.K $1193046]", "[Qz.FARBE.C 0]",
      "[Qz.FARBE.HTML $1193046]", "[Qz.FARBE.VONHTML #123456]",
      "[Qz.FARBE.KEINSCHL\xC3\x9CSSEL $1193046]"},
     "|1193046;|86;|52;|18;|3421236;|0;|40;|79;|66;|;|#563412;|&H563412;|1193046;"sv},
};

INSTANTIATE_TEST_SUITE_P(Categories, CategoryKeys, ::testing::ValuesIn(kCategories),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
}  // namespace qz::test
