// The print command's printer set-up on an X server with a window manager, with
// the program's PDF printer: the dialog names the printer that prints ("PDF")
// and the file its job becomes, the next numbered file of the folder, and the
// job goes there. A person copies the file field's text (Alt+U reaches it) and
// confirms with Return or Alt+D. The dialogs are kept as PNGs
// (print_dialog_next.png, print_dialog_open.png, print_dialog_alt_d.png beside
// the test binary).
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test::print_dialog_x11 {

const std::string kWriteText = "\xC2\xAE";  // the file-write command's text option

// The file field's text, copied as a person copies it; "" when none came.
QString CopiedFileField(const QString& expected) {
  if (!Xdotool({"key", "--clearmodifiers", "alt+u", "ctrl+a", "ctrl+c"})) return {};
  PumpUntil([&] { return QGuiApplication::clipboard()->text() == expected; },
            std::chrono::seconds(5));
  return QGuiApplication::clipboard()->text();
}

TEST(PrintDialogX11, ThePdfPrinterNamesTheFileItsJobBecomes) {
  ASSERT_TRUE(kQtOnX11);
  EXPECT_TRUE(PumpUntil(X11WindowManagerRunning));
  const struct {
    const char* name;
    std::vector<std::string> printing;
    const char* file;
    const char* confirm;  // the key that prints
  } cases[] = {
      // An earlier job's file stays: the next job becomes the second file.
      {"next", {Line("36", {" Gedruckter Text", "A", "X10", "E"})}, "2.pdf", "Return"},
      // While a job is open, its own file.
      {"open",
       {Line("36", {" Erste Zeile", "X10"}), Line("36", {" Zweite Zeile", "A", "X10", "E"})},
       "2.pdf",
       "Return"},
      // Alt+D is "&Drucken"'s alone: it prints from the file field too.
      {"alt_d", {Line("36", {" Gedruckter Text", "A", "X10", "E"})}, "2.pdf", "alt+d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptWindowRun run;
    ScriptHarness& harness = run.Harness();
    harness.SetEnvironment("QUAZOR_DIALOG_LOG", "");
    harness.SetEnvironment("QUAZOR_DIALOG_ANSWERS", "");
    const std::string pdfFolder = harness.Folder() + "pdf/";
    std::filesystem::create_directory(pdfFolder);
    harness.WriteScript("pdf/1.pdf", {"%PDF-1.4"});
    harness.SetEnvironment("QUAZOR_PRINT_PDF", pdfFolder);
    std::vector<std::string> lines = {"^Test", "V81"};
    lines.insert(lines.end(), c.printing.begin(), c.printing.end());
    lines.push_back(Line("8", {" abbruch.txt", kWriteText + "[DruckerauswahlAbbruch]", "L"}));
    lines.push_back(End());
    const QString dialog = run.Start(lines, QStringLiteral("Drucken"));
    ASSERT_FALSE(dialog.isEmpty());
    PumpFor(std::chrono::milliseconds(500));
    EXPECT_FALSE(
        SaveWindowShot(dialog, QStringLiteral("print_dialog_%1.png").arg(c.name), true).isEmpty());
    const QString file = QString::fromStdString(pdfFolder + c.file);
    EXPECT_EQ(CopiedFileField(file).toStdString(), file.toStdString());
    EXPECT_TRUE(Xdotool({"key", "--clearmodifiers", c.confirm}));
    const ScriptRun ended = run.Finished();
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    EXPECT_EQ(harness.ReadFile("abbruch.txt"), "0\r\n");
    EXPECT_TRUE(std::filesystem::exists(file.toStdString())) << "the job went where it was named";
    EXPECT_FALSE(std::filesystem::exists(pdfFolder + "3.pdf")) << "and nowhere else";
  }
}

}  // namespace qz::test::print_dialog_x11
