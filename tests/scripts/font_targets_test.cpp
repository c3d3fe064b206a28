// The font command aimed at an element of a window, in real runs with automated
// dialog answers: in every form the target may be written (".Element <ID>",
// "Anzeige.ELEMENT <ID>", "Anzeige(<window>).Element <ID>" while another window
// is current) the dialog starts from the element's own font and colour, and the
// chosen font and colour go to that element, a multi-line text field as in a
// notepad. An element the window lacks leaves the dialog without a target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test::font_targets {
namespace {

const std::string kFontSize =
    "SCHRIFTGR\xC3\x96\xC3\x9F"
    "E";

struct FontTargetCase {
  const char* what;
  std::string target;       // the R option
  bool otherWindowCurrent;  // a second window is current when the command runs
  std::string startFace;    // the face the dialog starts from
  std::string startColour;  // the colour it starts from
  std::string readBack;     // the text field's face, size and colour afterwards
};

std::vector<std::string> NotepadScript(const FontTargetCase& c) {
  std::vector<std::string> lines = {
      Line("39", {" Notizblock", "GNotiz", "W100", "H60"}),
      Line("38", {" Erste Zeile einer Notiz", "IText", "T", "M", "X0", "Y0", "W100", "H60"}),
      Assign("Anzeige.ELEMENT(Text).SCHRIFTART", "DejaVu Sans"),
      Assign("Anzeige.ELEMENT(Text).SCHRIFTFARBE", "$255"),
  };
  if (c.otherWindowCurrent) lines.push_back(Line("39", {" Andere", "GAndere", "W50", "H30"}));
  lines.push_back(Line("49", {"=f", "R" + c.target}));
  lines.push_back(Line("39", {" Notizblock", "GNotiz"}));
  lines.push_back(Trace("[f]"));
  lines.push_back(Trace("[Qz.Anzeige.ELEMENT(Text).SCHRIFTART] [Qz.Anzeige.ELEMENT(Text)." +
                        kFontSize + "] [Qz.Anzeige.ELEMENT(Text).SCHRIFTFARBE]"));
  lines.push_back(ShowTraceAndEnd());
  return lines;
}

TEST(FontTargets, TheDialogStartsFromTheElementAndTheChoiceGoesToIt) {
  const std::vector<FontTargetCase> cases = {
      {"a dot and the element keyword", ".Element Text", false, "DejaVu Sans", "$255",
       "Liberation Serif 14 65280"},
      {"the window keyword before it", "Anzeige.ELEMENT Text", false, "DejaVu Sans", "$255",
       "Liberation Serif 14 65280"},
      {"a named window before it, another one current", "Anzeige(Notiz).Element Text", true,
       "DejaVu Sans", "$255", "Liberation Serif 14 65280"},
      {"the bare ID", "Text", false, "DejaVu Sans", "$255", "Liberation Serif 14 65280"},
      {"an element the window lacks", ".Element Fehlt", false, "", "$0", "DejaVu Sans 8"},
  };
  for (const FontTargetCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptHarness harness;
    harness.SetAnswers({"Liberation Serif;14;$65280"});
    const ScriptRun run = harness.RunLines(NotepadScript(c));
    ASSERT_FALSE(run.dialogs.empty()) << run.err;
    const DialogEntry& dialog = run.dialogs.front();
    EXPECT_EQ(dialog.kind, "FontDialog");
    // name;size;colour: the size is written in the locale's format.
    EXPECT_EQ(dialog.text.substr(0, dialog.text.find(';')), c.startFace) << dialog.text;
    EXPECT_EQ(dialog.text.substr(dialog.text.rfind(';') + 1), c.startColour) << dialog.text;
    const std::string trace = ShownTrace(run);
    EXPECT_EQ(trace.substr(0, trace.find(';')), "Liberation Serif");
    EXPECT_EQ(trace.substr(trace.find(';') + 1, c.readBack.size()), c.readBack) << trace;
  }
}

}  // namespace
}  // namespace qz::test::font_targets
