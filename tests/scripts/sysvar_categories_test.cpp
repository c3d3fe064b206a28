// System-variable categories in real runs: FEHLER raises and handles errors
// (AUSLÖSEN, BEHANDELN) through the error label and the dialog log; DATUM,
// CODE, PUNKT, RECHTECK and FARBE are read through references under German
// rules and the time zone of Berlin.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string ShowCategory(const std::string& text) { return Line("3", {" " + text}); }
std::string Raise(const std::string& message) { return Assign("FEHLER.AUSL\u00D6SEN", message); }
std::string CountCategory(const std::string& variable) {
  return Line("22", {" [" + variable + "]+1", "=" + variable, "C"});
}

constexpr const char* kRaisedTitle = "Ausgel\u00F6ster Fehler";

class SysVarCategoriesRun : public ::testing::Test {
 protected:
  SysVarCategoriesRun() {
    harness_.SetEnvironment("LC_ALL", "de_DE.UTF-8");
    harness_.SetEnvironment("TZ", "Europe/Berlin");
  }

  ScriptHarness harness_;
};

TEST_F(SysVarCategoriesRun, ARaisedErrorRunsTheLabelThenShowsItsBox) {
  harness_.SetAnswers({"OK", "Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      Raise("Datei fehlt"),
      ShowCategory("danach [Qz.FEHLER.NUMMER]"),
      End(),
      Label("Laufzeitfehler"),
      ShowCategory("[Qz.FEHLER.BESCHREIBUNG]|[Qz.FEHLER.FEHLERTEXT]|[Qz.FEHLER.ZEILE]|[Qz.FEHLER.BEFEHL]"),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 3u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "Datei fehlt|" + std::string(kRaisedTitle) + "|1|22");
  EXPECT_EQ(run.dialogs[1].title, kRaisedTitle);
  EXPECT_EQ(run.dialogs[1].text, "Datei fehlt");
  EXPECT_EQ(run.dialogs[1].buttons, "Abbrechen|Wiederholen|Ignorieren");
  EXPECT_EQ(run.dialogs[2].text, "danach 0");
}

TEST_F(SysVarCategoriesRun, RetryRaisesAgainAndAbortEndsTheProgram) {
  harness_.SetAnswers({"Wiederholen", "Ignorieren"});
  ScriptRun run = harness_.RunLines({
      Assign("n", "0"),
      Raise("nochmal"),
      ExitCode("[n]"),
      End(),
      Label("Laufzeitfehler"),
      CountCategory("n"),
      Return(),
  });
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_EQ(run.dialogs.size(), 2u);

  harness_.SetAnswers({"Abbrechen"});
  run = harness_.RunLines({Raise("Ende"), ExitCode("3"), Label("Programm_Abbruch"), ExitCode("9")});
  EXPECT_EQ(run.exitCode, 9) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].title, kRaisedTitle);
}

// -1 shows no boxes, for raised and for run-time errors, while the label still
// runs; another value brings the boxes back.
TEST_F(SysVarCategoriesRun, BehandelnMinusOneSuppressesTheBoxesNotTheLabel) {
  harness_.SetAnswers({"OK", "OK", "Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      Assign("n", "0"),
      Assign("FEHLER.BEHANDELN", "-1"),
      Raise("still"),
      Calculate("x", "1/0"),
      ShowCategory("[n] [Qz.FEHLER.BEHANDELN]"),
      Assign("FEHLER.BEHANDELN", "Ignorieren"),
      ShowCategory("[Qz.FEHLER.BEHANDELN]"),
      Raise("laut"),
      ShowCategory("[n]"),
      End(),
      Label("Laufzeitfehler"),
      CountCategory("n"),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 4u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "2 -1");
  EXPECT_EQ(run.dialogs[1].text, "5");
  EXPECT_EQ(run.dialogs[2].title, kRaisedTitle);
  EXPECT_EQ(run.dialogs[2].text, "laut");
  EXPECT_EQ(run.dialogs[3].text, "3");
}

TEST_F(SysVarCategoriesRun, SystemErrorTextsAndRunTimeErrorTexts) {
  const ScriptRun run = harness_.RunLines({
      ShowCategory("[Qz.FEHLER.DLLFEHLERTEXT(2)]|[Qz.FEHLER.DLLFEHLERTEXT(77777)]|"
           "[Qz.FEHLER.VBFEHLER(11)]|[Qz.FEHLER.XYZ]"),
      End(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text,
            "Das System kann die angegebene Datei nicht finden.\r\n|Fehler 77777|"
            "Division durch Null|FEHLER.XYZ");
}

// The standby bits count, not their sign: a negative number reads back positive.
TEST_F(SysVarCategoriesRun, NoStandbyReadsBackTheAbsoluteValue) {
  const ScriptRun run = harness_.RunLines({
      Assign("SYSTEM.KEINSTANDBY", "-3"),
      Trace("[Qz.SYSTEM.KEINSTANDBY]"),
      Assign("SYSTEM.KEINSTANDBY", "2"),
      Trace("[Qz.SYSTEM.KEINSTANDBY]"),
      Assign("SYSTEM.KEINSTANDBY", "-1-1"),
      Trace("[Qz.SYSTEM.KEINSTANDBY]"),
      Assign("SYSTEM.KEINSTANDBY", "0"),
      Trace("[Qz.SYSTEM.KEINSTANDBY]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "3;2;2;0;") << run.err;
}

TEST_F(SysVarCategoriesRun, DatesThroughReferences) {
  const ScriptRun run = harness_.RunLines({
      ShowCategory("[Qz.DATUM.KURZ 24.12.2020]|[Qz.DATUM.LANG 24.12.2020]|[Qz.DATUM.SQL 05.03.2021]"),
      ShowCategory("[Qz.DATUM.ADDIEREN 31.01.2021;1;m]|[Qz.DATUM.DIFFERENZ 01.01.2020;01.02.2020;n]|"
           "[Qz.DATUM.SUBTRAHIEREN 12:00;10:30]"),
      ShowCategory("[Qz.DATUM.UTC 15.01.2021 12:00]|[Qz.DATUM.VONUTC 15.07.2021 10:00]|"
           "[Qz.DATUM.VONUNIX 0]|[Qz.DATUM.UNIX 02.01.1970 01:00]"),
      ShowCategory("[Qz.DATUM.ZEITINSEKUNDEN 01:02:03]|[Qz.DATUM.SEKUNDENINZEIT 3723]|"
           "[Qz.DATUM.ZEITANGABE 74;1]|[Qz.DATUM.WERT 01.01.1900 12:00]"),
      ShowCategory("<[Qz.DATUM.ADDIEREN 15.01.2021;1;x]>"),
      End(),
  });
  const std::vector<std::string> expected = {
      "24.12.2020|Donnerstag, 24. Dezember 2020|3/5/2021",
      "28.02.2021|44640|01:30:00",
      "15.01.2021 11:00:00|15.07.2021 12:00:00|01.01.1970|90000",
      "3723|01:02:03| 1 Min. 10 Sek.|2,5",
      "<>",
  };
  ASSERT_EQ(run.dialogs.size(), expected.size()) << run.err;
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(run.dialogs[i].text, expected[i]);
}

TEST_F(SysVarCategoriesRun, CodesGeometryAndColoursThroughReferences) {
  const ScriptRun run = harness_.RunLines({
      Assign("bytes", "[Qz.CODE.BIN\u00C4R4 -2]"),
      ShowCategory("[Qz.CODE.BIN\u00C4RWERT4 [bytes]]|[Qz.CODE.BITSETZEN 31;0]|[Qz.CODE.CRC abc]|"
           "[Qz.CODE.AUSBASE64 [Qz.CODE.BASE64 \u00E4\u00F6\u00FC]]|[Qz.CODE.BASE64 \u00FF]"),
      ShowCategory("[Qz.PUNKT(5;5).INRECHTECK 0;0;10;10]|[Qz.PUNKT(5;6).AUFLINIE(0;0;10;10)]|"
           "[Qz.RECHTECK(10;10;-5;-5).INNERHALB 0;0;10;10]|"
           "[Qz.RECHTECK(0;0;10;10).BER\u00DCHRT 10;0;5;5]|[Qz.RECHTECK(0;0;3;4).MITTELPUNKTX]"),
      ShowCategory("[Qz.FARBE.HTML $255]|[Qz.FARBE.VONHTML #0000FF]|[Qz.FARBE.GRAU $65535]|"
           "[Qz.FARBE.K 0]|<[Qz.FARBE.C 0]>"),
      End(),
  });
  const std::vector<std::string> expected = {
      "4294967294|-2147483648|891568578|\u00E4\u00F6\u00FC|/w==",
      "1|0|1|0|1,5",
      "#FF0000|&HFF0000|11184810|100|<>",
  };
  ASSERT_EQ(run.dialogs.size(), expected.size()) << run.err;
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(run.dialogs[i].text, expected[i]);
}

// DATEI in a real run: the byte-size text and a compacted path under German
// rules, then the properties dialog of a file, which the dialog log records
// without holding up the script.
TEST_F(SysVarCategoriesRun, DateiSizeTextCompactPathAndPropertiesDialog) {
  std::ofstream(harness_.Folder() + "Brief.txt") << std::string(2048, 'x');
  const ScriptRun run = harness_.RunLines({
      ShowCategory("[Qz.DATEI.GR\u00D6SSENANGABE 1536]|"
           "[Qz.DATEI.KURZFORM 20;C:\\Programme\\Werkzeuge\\Tabelle.xls]"),
      Assign("DATEI.EIGENSCHAFTENDIALOG " + harness_.Folder() + "brief.txt", "1"),
      ShowCategory("weiter"),
  });
  ASSERT_EQ(run.dialogs.size(), 3u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "1,50 KB|C:\\P...\\Tabelle.xls");
  EXPECT_EQ(run.dialogs[1].kind, "Properties");
  EXPECT_EQ(run.dialogs[1].title, "Eigenschaften von Brief.txt");
  EXPECT_NE(run.dialogs[1].text.find("Gr\u00F6\u00DFe:\t2,00 KB (2.048 Bytes)\n"),
            std::string::npos)
      << run.dialogs[1].text;
  EXPECT_EQ(run.dialogs[2].text, "weiter");
}

}  // namespace
}  // namespace qz::test
