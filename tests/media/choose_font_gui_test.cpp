// The font dialog command, answered from the answers file: the targets it
// changes, the variables it leaves and the start values it offers.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <initializer_list>
#include <string>

#include "display/dialogs/font_color_dialog.h"
#include "media/text_output/choose_font_cmd.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/text/number.h"
#include "support/dialog_automation.h"
#include "support/script_lines.h"
#include "support/view_fixture.h"
#include "windows/forms/surface.h"

namespace qz::test::choose_font_tests {

const std::string kSize = "Schriftgr\xF6\xDF" "e";

void Run49(std::initializer_list<std::string> options) {
  clScriptLine line;
  line.Serialized(Line("49", options));
  ChooseFontCmd(line);
}

class ChooseFont : public ViewFixture {
 protected:
  ChooseFont() : dialogs_(dir_.path().toStdString()) {
    StartRun();
    view_ = NewView("Haupt");
    Views().gCurrentView = view_;
    Pump();
  }
  static std::string Var(const std::string& name) {
    return CurrentScript().Variables->GetVar(name);
  }
  forms::Surface& Surface() const { return *view_->Form().Widget(); }

  QTemporaryDir dir_;
  AutomatedDialogs dialogs_;
  std::shared_ptr<F_View> view_;
};

TEST_F(ChooseFont, ReadsAnswerLines) {
  const struct {
    const char* line;
    bool valid;
    double size;
    int32_t colour;
  } cases[] = {{"Arial;10,5;$255", true, 10.5, 255}, {"Arial;12;0", true, 12, 0},
               {"Ari;al;9.25;$65280", true, 9.25, 65280}, {"Arial;0;$1", false, 0, 0},
               {"Arial;12", false, 0, 0}, {";12;$1", false, 0, 0},
               {"Arial;12;$16777216", false, 0, 0}, {"Arial;abc;$1", false, 0, 0}};
  for (const auto& c : cases) {
    const auto answer = ParseFontColorAnswer(c.line);
    ASSERT_EQ(answer.has_value(), c.valid) << c.line;
    if (!answer) continue;
    EXPECT_DOUBLE_EQ(answer->size, c.size) << c.line;
    EXPECT_EQ(answer->colour, c.colour) << c.line;
  }
}

TEST_F(ChooseFont, WritesTheChoiceWithoutTarget) {
  dialogs_.Answer("Liberation Serif;10,5;$255\nLiberation Sans;12;$65280\n");
  Run49({"=f", "\xAE" "Courier"});
  EXPECT_EQ(Var("f"), "Liberation Serif");
  EXPECT_EQ(Var(kSize), std::string("10") + DecimalSeparator() + "5");
  EXPECT_EQ(Var("Schriftfarbe"), "$255");
  Run49({"=f", "\xAE" "Courier"});
  EXPECT_EQ(Var(kSize), "12");
  const auto lines = dialogs_.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1][0], "FontDialog");
  EXPECT_EQ(lines[1][2], std::string("Courier;10,5;$255")) << "the second starts from the first's size and colour";
}

TEST_F(ChooseFont, ChangesTheWindowItTargets) {
  dialogs_.Answer("Liberation Mono;14;$16711680\n");
  Run49({"=f", "RAnzeige(haupt)"});
  EXPECT_EQ(Surface().Font().family(), "Liberation Mono");
  EXPECT_DOUBLE_EQ(Surface().Font().pointSizeF(), 14);
  EXPECT_EQ(Surface().ForeColor(), 16711680);
}

TEST_F(ChooseFont, CancelEmptiesTheVariableOnly) {
  CurrentScript().Variables->SetVar(kSize, "11");
  const QFont before = Surface().Font();
  dialogs_.Answer("<Abbrechen>\n");
  Run49({"=f", "RAnzeige"});
  EXPECT_EQ(Var("f"), "");
  EXPECT_EQ(Var(kSize), "11");
  EXPECT_EQ(Surface().Font(), before);
}

TEST_F(ChooseFont, UnknownWindowIsReportedInUpperCaseWithoutDialog) {
  dialogs_.Answer("Ignorieren\nArial;12;$0\n");
  Run49({"=f", "RAnzeige(nirgends)"});
  const std::vector<DialogEntry> boxes = dialogs_.Entries();
  ASSERT_EQ(boxes.size(), 1u) << "no font dialog";
  EXPECT_EQ(boxes[0].title, "Schriftwahl");
  EXPECT_EQ(boxes[0].text.rfind("Zielfenster 'NIRGENDS' nicht gefunden!", 0), 0u);
}

}  // namespace qz::test::choose_font_tests
