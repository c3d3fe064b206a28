// The font dialog command's real dialog on an X server with a window manager:
// a person confirms the first dialog as it opens, picks a face, style, size and
// colour for the script's window in the second and confirms, then cancels a
// third dialog without a target; the script writes what it received and the
// window's font. Qt's parts of the dialog speak the locale's English. The open
// dialog is kept as a PNG (font_dialog.png beside the test binary).
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <chrono>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test::font_dialog_x11 {

const std::string kWriteText = "\xC2\xAE";  // the file-write command's text option
const std::string kStartFace = "\xC2\xAE";  // the font dialog's start face option
const QString kDialogTitle = QStringLiteral("Schrift");

// True once this window is no longer shown (a later one may carry its title).
bool Gone(const QString& window, const QString& title) {
  return PumpUntil(
      [&] {
        const QStringList shown =
            XdotoolOutput({"search", "--onlyvisible", "--name", "^" + title + "$"}).split('\n');
        return !shown.contains(window);
      },
      std::chrono::seconds(10));
}

// Keys to the active window, one step at a time, with time for the dialog to
// follow each step.
bool Keys(const QStringList& keys) {
  for (const QString& key : keys) {
    if (!Xdotool({"key", "--clearmodifiers", key})) return false;
    PumpFor(std::chrono::milliseconds(150));
  }
  return true;
}

bool Type(const QString& text) {
  const bool typed = Xdotool({"type", "--delay", "30", text});
  PumpFor(std::chrono::milliseconds(300));
  return typed;
}

// In the font dialog: the face from its list, the size in its field, the colour
// in the colour dialog's HTML field; then OK. Each step says whether it went.
void ChooseInDialog(const QString& dialog) {
  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", dialog}));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(Keys({"alt+f"}) && Type("Liberation Serif")) << "the face";
  // Qt's chooser falls back to the new face's first style when it lacks the
  // old one's name; the person picks the upright style again.
  EXPECT_TRUE(Keys({"alt+y"}) && Type("Regular")) << "the style";
  EXPECT_TRUE(Keys({"alt+s", "ctrl+a"}) && Type("14") && Keys({"Tab"})) << "the size";
  // From the size field past its list, the effects and the writing system to
  // the colour button, which opens the colour dialog.
  EXPECT_TRUE(Keys({"Tab", "Tab", "Tab", "Tab", "Tab", "space"})) << "the colour button";
  const QString colour = ShownWindow(QStringLiteral("Farbe"));
  ASSERT_FALSE(colour.isEmpty()) << "the colour dialog";
  EXPECT_TRUE(Xdotool({"windowactivate", "--sync", colour}));
  EXPECT_TRUE(Keys({"alt+h", "ctrl+a"}) && Type("#00ff00") && Keys({"Return"})) << "the colour";
  ASSERT_TRUE(Gone(colour, QStringLiteral("Farbe")));
  EXPECT_TRUE(Xdotool({"windowactivate", "--sync", dialog}));
  PumpFor(std::chrono::milliseconds(300));
  // The colour button has the focus again; the next is OK.
  EXPECT_TRUE(Keys({"Tab", "Return"}));
  EXPECT_TRUE(Gone(dialog, kDialogTitle)) << "OK closes the dialog";
}

TEST(FontDialogX11, APersonConfirmsChoosesAndCancels) {
  ASSERT_TRUE(kQtOnX11);
  EXPECT_TRUE(PumpUntil(X11WindowManagerRunning));
  ScriptWindowRun run;
  ScriptHarness& harness = run.Harness();
  // The real dialog: no log, no answers. The person's desktop speaks English,
  // so Qt's parts of the dialog do too, with the keys this person presses.
  harness.SetEnvironment("QUAZOR_DIALOG_LOG", "");
  harness.SetEnvironment("QUAZOR_DIALOG_ANSWERS", "");
  harness.SetEnvironment("LC_ALL", "");
  harness.SetEnvironment("LANG", "en_US.UTF-8");
  const std::string results =
      "[f];[Schriftgr\xC3\xB6\xC3\x9F"
      "e];[Schriftfarbe]";
  const std::string windowFont =
      ";[Anzeige.SCHRIFTART];[Anzeige.SCHRIFTKURSIV];[Anzeige.SCHRIFTFETT]";
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("39", {" Haupt", "W100", "H60"}),
      // A face whose first style is slanted: the dialog still starts upright
      // (the screenshot shows "Book").
      Assign("Anzeige.SCHRIFTART", "DejaVu Sans"),
      Line("49", {"=g", "RAnzeige"}),
      Line("8", {" unveraendert.txt", kWriteText + "[g];[Anzeige.SCHRIFTKURSIV]", "L"}),
      Line("49", {"=f", "RAnzeige"}),
      Line("8", {" gewaehlt.txt", kWriteText + results + windowFont, "L"}),
      Line("49", {"=f", kStartFace + "DejaVu Sans"}),
      Line("8", {" abgebrochen.txt", kWriteText + results, "L"}),
      End(),
  };
  // The first dialog is confirmed as it opens.
  const QString first = run.Start(lines, kDialogTitle);
  ASSERT_FALSE(first.isEmpty());
  PumpFor(std::chrono::milliseconds(500));
  EXPECT_FALSE(SaveWindowShot(first, "font_dialog.png", true).isEmpty());
  EXPECT_TRUE(Keys({"Return"}));
  EXPECT_TRUE(Gone(first, kDialogTitle)) << "Return presses OK";

  const QString dialog = ShownWindow(kDialogTitle);
  ASSERT_FALSE(dialog.isEmpty());
  ChooseInDialog(dialog);

  // The last dialog starts from the chosen size and colour; Escape cancels.
  const QString second = ShownWindow(kDialogTitle);
  ASSERT_FALSE(second.isEmpty());
  EXPECT_TRUE(Xdotool({"windowactivate", "--sync", second}));
  PumpFor(std::chrono::milliseconds(300));
  SaveWindowShot(second, "font_dialog_second.png", true);
  EXPECT_TRUE(Keys({"Escape"}));
  EXPECT_TRUE(Gone(second, kDialogTitle)) << "Escape closes the whole dialog";

  const ScriptRun ended = run.Finished();
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  EXPECT_EQ(harness.ReadFile("unveraendert.txt"), "DejaVu Sans;0\r\n")
      << "OK alone keeps the window's upright font";
  EXPECT_EQ(harness.ReadFile("gewaehlt.txt"), "Liberation Serif;14;$65280;Liberation Serif;0;0\r\n")
      << "the window takes the choice";
  EXPECT_EQ(harness.ReadFile("abgebrochen.txt"), ";14;$65280\r\n")
      << "a cancelled dialog empties the name and keeps size and colour";
}

// Typing another family keeps the style the font had or the person chose:
// regular stays regular (the window's own font too), bold bold and italic
// italic, though the faces name their styles apart ("Book" and "Oblique" in
// DejaVu Sans, "Book" and "Italic" in DejaVu Serif). The style list reads German
// (font_dialog_family.png: "Standard" chosen), as do Qt's parts of the dialog
// on this desktop.
TEST(FontDialogX11, ChangingTheFamilyKeepsTheStyle) {
  ASSERT_TRUE(kQtOnX11);
  EXPECT_TRUE(PumpUntil(X11WindowManagerRunning));
  ScriptWindowRun run;
  ScriptHarness& harness = run.Harness();
  harness.SetEnvironment("QUAZOR_DIALOG_LOG", "");
  harness.SetEnvironment("QUAZOR_DIALOG_ANSWERS", "");
  const struct {
    const char* family;  // "" keeps the window's own
    const char* bold;
    const char* italic;
    const char* style;  // typed into the style list first; "" for none
    const char* kept;   // bold;italic after the family changed
  } cases[] = {{"", "0", "0", "", "0;0"},
               {"Liberation Sans", "0", "0", "", "0;0"},
               {"DejaVu Sans", "0", "0", "", "0;0"},
               {"DejaVu Sans", "-1", "0", "", "-1;0"},
               {"DejaVu Sans", "0", "-1", "", "0;-1"},
               {"Liberation Sans", "-1", "-1", "", "-1;-1"},
               {"Liberation Sans", "-1", "0", "Italic", "0;-1"}};
  const std::string chosen = "[Anzeige.SCHRIFTART];[Anzeige.SCHRIFTFETT];[Anzeige.SCHRIFTKURSIV]";
  std::vector<std::string> lines = {"^Test", "V81", Line("39", {" Haupt", "W100", "H60"})};
  std::string expected;
  for (const auto& c : cases) {
    if (*c.family) lines.push_back(Assign("Anzeige.SCHRIFTART", c.family));
    lines.push_back(Assign("Anzeige.SCHRIFTFETT", c.bold));
    lines.push_back(Assign("Anzeige.SCHRIFTKURSIV", c.italic));
    lines.push_back(Line("49", {"=f", "RAnzeige"}));
    lines.push_back(Line("8", {" gewaehlt.txt", kWriteText + chosen, "A"}));
    expected += std::string("DejaVu Serif;") + c.kept + "\r\n";
  }
  lines.push_back(End());
  ASSERT_FALSE(run.Start(lines, kDialogTitle).isEmpty());
  for (const auto& c : cases) {
    const QString dialog = ShownWindow(kDialogTitle);
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_TRUE(Xdotool({"windowactivate", "--sync", dialog}));
    PumpFor(std::chrono::milliseconds(300));
    // The family list has the focus as the dialog opens; the style list is the
    // next one in the tab order.
    if (*c.style) {
      EXPECT_TRUE(Keys({"alt+t"}) && Type(c.style) && Keys({"shift+Tab"}));
    }
    EXPECT_TRUE(Type("DejaVu Serif"));
    if (&c == &cases[0]) SaveWindowShot(dialog, "font_dialog_family.png", true);
    EXPECT_TRUE(Keys({"Return"}));
    EXPECT_TRUE(Gone(dialog, kDialogTitle)) << "Return presses OK";
  }
  const ScriptRun ended = run.Finished();
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  EXPECT_EQ(harness.ReadFile("gewaehlt.txt"), expected);
}

// The notepad: a multi-line text field fills the window, its menu "Schrift..."
// opens the font dialog for the field, and the answered font and colour show in
// the field (notepad_font.png beside the test binary).
TEST(FontDialogX11, TheNotepadsFieldShowsTheChosenFont) {
  ASSERT_TRUE(kQtOnX11);
  EXPECT_TRUE(PumpUntil(X11WindowManagerRunning));
  ScriptWindowRun run;
  ScriptHarness& harness = run.Harness();
  harness.SetAnswers({"Liberation Serif;20;$255"});
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("39", {" Notizblock", "GNotiz", "W120", "H60"}),
      Line("50", {" &Format",
                  "\xC2\xAE"
                  "&Schrift...",
                  "\xC2\xAF"
                  "schrift"}),
      Line("38", {" Liebe Grete, heute schreibe ich gro\xC3\x9F.", "IText", "T", "M", "X0", "Y0",
                  "W120", "H60"}),
      Line("31", {"E"}),
      Label("Anzeige_Men\xC3\xBC_schrift_Klick"),
      Line("49", {"=f", "R.Element Text"}),
      Line("8", {" gewaehlt.txt", kWriteText + "[f]", "L"}),
      Return(),
  };
  const QString window = run.Start(lines, QStringLiteral("Notizblock"));
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(Keys({"alt+f", "Return"}));
  EXPECT_TRUE(PumpUntil([&] { return !harness.ReadFile("gewaehlt.txt").empty(); },
                        std::chrono::seconds(10)));
  EXPECT_EQ(harness.ReadFile("gewaehlt.txt"), "Liberation Serif\r\n");
  PumpFor(std::chrono::milliseconds(500));
  const QString path = SaveWindowShot(window, QStringLiteral("notepad_font.png"));
  ASSERT_FALSE(path.isEmpty());
  const QImage shot(path);
  // The chosen colour is red: the field's text is drawn in it.
  int red = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      if (pixel.red() > 150 && pixel.green() < 90 && pixel.blue() < 90) ++red;
    }
  }
  EXPECT_GT(red, 100) << "the text shows in the chosen colour";
}

}  // namespace qz::test::font_dialog_x11
