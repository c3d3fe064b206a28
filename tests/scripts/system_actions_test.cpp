// The system actions of the writer's single keywords and the special folders in
// real runs: the clock is only recorded, the tone goes to the fake media log, the
// about box to the dialog log, and every folder is the test's own.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

class SystemActions : public ::testing::Test {
 protected:
  std::string Folder() const { return harness_.Folder(); }
  ScriptHarness harness_;
};

TEST_F(SystemActions, SpecialFoldersComeFromTheUsersSettings) {
  const std::string home = Folder() + "heim";
  std::filesystem::create_directories(home + "/conf");
  harness_.SetEnvironment("HOME", home);
  harness_.SetEnvironment("XDG_CONFIG_HOME", home + "/conf");
  harness_.SetEnvironment("XDG_DATA_HOME", home + "/daten");
  {
    std::FILE* dirs = std::fopen((home + "/conf/user-dirs.dirs").c_str(), "w");
    ASSERT_NE(dirs, nullptr);
    std::fputs("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DESKTOP_DIR=\"/srv/tisch\"\n", dirs);
    std::fclose(dirs);
  }
  const ScriptRun run = harness_.RunLines({
      Trace("[SPEZIALVERZEICHNIS 5]"),
      Trace("[SPEZIALVERZEICHNIS 0]"),
      Trace("[SPEZIALVERZEICHNIS 39]"),
      Trace("[SPEZIALVERZEICHNIS 11]"),
      Trace("[SPEZIALVERZEICHNIS 40]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), home + "/Dokumente/;/srv/tisch/;" + home + "/Pictures/;" + home +
                                 "/daten/applications/;" + home + "/;");
}

TEST_F(SystemActions, PfadChangesTheCurrentFolderOnlyToOneThatExists) {
  std::filesystem::create_directories(Folder() + "unter");
  const ScriptRun run = harness_.RunLines({
      Assign("PFAD", Folder() + "unter"),
      Trace("[AKTPFAD]"),
      Assign("AKTPFAD", Folder() + "fehlt"),
      Trace("[AKTPFAD]"),
      Assign("PFAD", ""),
      Trace("[AKTPFAD]"),
      ShowTraceAndEnd(),
  });
  const std::string sub = Folder() + "unter/";
  EXPECT_EQ(ShownTrace(run), sub + ";" + sub + ";" + sub + ";");
}

TEST_F(SystemActions, BildspeichernWritesABmpFile) {
  QImage picture(7, 5, QImage::Format_RGB32);
  picture.fill(qRgb(200, 10, 30));
  ASSERT_TRUE(picture.save(QString::fromStdString(Folder() + "bild.png")));
  // The missing picture is reported by the picture loader; the script goes on.
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      Assign("BILDSPEICHERN bild.png", "kopie.dat"),
      Assign("BILDSPEICHERN fehlt.png", "nichts.bmp"),
      Assign("BILDSPEICHERN bild.png", "fehlt/kopie.bmp"),
      Trace("weiter"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "weiter;");
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Ung\xC3\xBCltiges Bild");
  EXPECT_EQ(harness_.ReadFile("kopie.dat").substr(0, 2), "BM");
  const QImage saved(QString::fromStdString(Folder() + "kopie.dat"), "BMP");
  ASSERT_EQ(saved.size(), picture.size());
  EXPECT_EQ(saved.pixel(3, 2), picture.pixel(3, 2));
  EXPECT_FALSE(std::filesystem::exists(Folder() + "nichts.bmp"));
  EXPECT_FALSE(std::filesystem::exists(Folder() + "fehlt"));
}

TEST_F(SystemActions, WindowsAboutShowsTitleTextAndTheSystem) {
  const ScriptRun run = harness_.RunLines({Assign("WINDOWSABOUT", "Viel Spa\xC3\x9F;Mein Programm"),
                                           Assign("WINDOWSABOUT", "Zeile;Leiste#Erste"), End()});
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title,
            "Info \xC3\xBC"
            "ber Mein Programm");
  EXPECT_TRUE(run.dialogs[0].text.starts_with("Mein Programm\r\n")) << run.dialogs[0].text;
  EXPECT_TRUE(run.dialogs[0].text.ends_with("\r\nViel Spa\xC3\x9F")) << run.dialogs[0].text;
  EXPECT_GT(run.dialogs[0].text.size(),
            std::string("Mein Programm\r\n\r\nViel Spa\xC3\x9F").size());
  EXPECT_EQ(run.dialogs[1].title,
            "Info \xC3\xBC"
            "ber Leiste");
  EXPECT_TRUE(run.dialogs[1].text.starts_with("Erste\r\n")) << run.dialogs[1].text;
}

TEST_F(SystemActions, DateAndTimeAreOnlyRecordedAndBadValuesChangeNothing) {
  const ScriptRun run = harness_.RunLines({
      Assign("DATUM", "kein Datum"),
      Assign("ZEIT", "25:00"),
      Assign("DATUM", "24.12.2030"),
      Assign("ZEIT", "13:45:10"),
      End(),
  });
  std::vector<std::string> recorded;
  for (size_t at = run.err.find("system clock set to "); at != std::string::npos;
       at = run.err.find("system clock set to ", at + 1)) {
    recorded.push_back(run.err.substr(at + 20, 19));
  }
  ASSERT_EQ(recorded.size(), 2u) << run.err;
  EXPECT_TRUE(recorded[0].starts_with("2030-12-24T")) << recorded[0];
  EXPECT_TRUE(recorded[1].ends_with("T13:45:10")) << recorded[1];
}

TEST_F(SystemActions, TonesPlayOnlyInsideTheirLimits) {
  harness_.SetEnvironment("QUAZOR_MEDIA", "fake");
  harness_.SetEnvironment("QUAZOR_MEDIA_LOG", Folder() + "media.log");
  const ScriptRun run = harness_.RunLines({
      Assign("TONSPIELEN", "440;100"),
      Assign("TONSPIELEN", "440;0"),
      Assign("TONSPIELEN", "440;2001"),
      Assign("TONSPIELEN", "10;100"),
      Assign("TONSPIELEN", "880;2000"),
      Assign("TONSPIELEN", "220+220;1"),
      End(),
  });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The program's end closes the media and asks after the video after the tones.
  EXPECT_EQ(harness_.ReadFile("media.log"),
            "Tone 440 100\nTone 880 2000\nTone 440 1\nclose all\nstatus qzvideo ready\n");
}

TEST_F(SystemActions, ADialledNumberOutsideTheDialSetIsRefused) {
  // Without xdg-mime on the path no telephony application is found.
  std::filesystem::create_directories(Folder() + "leer");
  harness_.SetEnvironment("PATH", Folder() + "leer");
  harness_.SetAnswers({"Ignorieren", "Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      Assign("NUMMERW\xC3\x84HLEN", "0301234;x;y;z$(reboot)"),
      Assign("NUMMERW\xC3\x84HLEN", "12a34; ; ;"),
      Trace("weiter"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 3u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler beim W\xC3\xA4hlen");
  EXPECT_NE(run.dialogs[0].text.find("Keine W\xC3\xA4hlanwendung gefunden."), std::string::npos);
  EXPECT_EQ(run.dialogs[1].title, "Fehler beim W\xC3\xA4hlen");
  EXPECT_NE(run.dialogs[1].text.find("Ung\xC3\xBCltige Telefonnummer."), std::string::npos);
  EXPECT_EQ(ShownTrace(run), "weiter;");
}

}  // namespace
}  // namespace qz::test
