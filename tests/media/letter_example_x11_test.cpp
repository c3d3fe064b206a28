// The letter example on a real X server: the quazor binary runs
// examples/letter.QZ4 as it stands with the PDF file printer, its window is
// photographed (letter_example.png beside the test binary) and checked for the
// text, the person closes it with the keyboard, and the printed letter is read
// back from its PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/example_script.h"
#include "support/script_harness.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"

namespace qz::test::letter_example {

// Dark pixels in the band between the two heights (millimetres).
int InkBetween(const QImage& shot, double topMm, double bottomMm) {
  int ink = 0;
  for (int y = MmToScreenPx(topMm); y < MmToScreenPx(bottomMm) && y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) ink += shot.pixelColor(x, y).lightness() < 100;
  }
  return ink;
}

QString Tool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(20000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(LetterExampleX11, ShowsTheLetterAndPrintsItAsPdf) {
  ASSERT_TRUE(kQtOnX11);
  QTemporaryDir folder;
  ScriptWindowRun run;
  run.Harness().SetEnvironment("QUAZOR_PRINT_PDF", folder.path().toStdString());
  const QString window = run.Start(ExampleScriptLines("letter.QZ4"), "Brief an Anna");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(500));
  ASSERT_FALSE(SaveWindowShot(window, "letter_example.png", true).isEmpty());
  const QString client = SaveWindowShot(window, "letter_example_client.png");
  const QImage shot(client);
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(InkBetween(shot, 8, 14), 50) << "the title";
  EXPECT_GT(InkBetween(shot, 22, 36), 100) << "the address block";
  EXPECT_GT(InkBetween(shot, 44, 60), 200) << "the paragraph";
  EXPECT_EQ(InkBetween(shot, 62, 100), 0) << "nothing between paragraph and page number";

  // The letter goes to the printer after the window shows it; the keys come
  // once the program waits for the person again.
  PumpFor(std::chrono::milliseconds(1500));
  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", window}));
  // To the focused window: sent to the window itself, the key release may find
  // it already gone.
  ASSERT_TRUE(Xdotool({"key", "alt+F4"}));
  const ScriptRun finished = run.Finished();
  EXPECT_EQ(finished.exitCode, 0) << finished.err;
  const QString pdf = QDir(folder.path()).filePath("1.pdf");
  const QString info = Tool("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains("Brief an Anna")) << info.toStdString();
  const QString text = Tool("pdftotext", {pdf, "-"});
  for (const char* part : {"Brief an Anna", "Musterweg 1", "Seite 1", "vorbereitet"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  }
}

}  // namespace qz::test::letter_example
