// Message boxes with the script's own button captions (option U of the
// message-box command): each caption lands on the button at its place, for
// every box type, and an answer given by a new caption chooses that button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

struct BoxCase {
  int type;
  const char* captions;
  const char* shown;
};

TEST(CustomButtonScripts, EachCaptionLandsOnTheButtonAtItsPlace) {
  const std::vector<BoxCase> cases = {
      {0, "Verstanden", "Verstanden"},
      {1, "Los;Halt", "Los|Halt"},
      {1, "Los;Halt;Stopp", "Los|Stopp"},
      {2, "Aus;Nochmal;Weiter", "Aus|Nochmal|Weiter"},
      {3, "Ja gern;Nein danke;Später", "Ja gern|Nein danke|Später"},
      {4, "Gerne;Lieber nicht", "Gerne|Lieber nicht"},
      {5, "Nochmal;Halt", "Nochmal|Halt"},
      {5, "Nochmal;Halt;Ende", "Nochmal|Ende"},
      {4, ";Nie", "Ja|Nie"},
      // One ";" beside a ",": the "," separates.
      {4, "Eins;Zwei,Drei", "Eins;Zwei|Drei"},
      {4, "Eins,Zwei", "Eins|Zwei"},
  };
  std::vector<std::string> lines;
  for (const BoxCase& c : cases) {
    lines.push_back(Line(
        "3", {" Frage", "TTitel", "B" + std::to_string(c.type), std::string("U") + c.captions}));
  }
  lines.push_back(End());
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines(lines);
  ASSERT_EQ(run.dialogs.size(), cases.size()) << run.err;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].captions);
    EXPECT_EQ(run.dialogs[i].buttons, cases[i].shown);
  }
}

TEST(CustomButtonScripts, AnAnswerByTheNewCaptionChoosesItsButton) {
  ScriptHarness harness;
  harness.SetAnswers({"Lieber nicht"});
  const ScriptRun run = harness.RunLines({
      Line("3", {" Weiter?", "B4", "UGerne;Lieber nicht"}),
      If("[ANTWORT]=7"),
      Trace("nein"),
      EndIf(),
      ShowTraceAndEnd(),
  });
  ASSERT_FALSE(run.dialogs.empty());
  EXPECT_EQ(run.dialogs[0].answer, "Lieber nicht");
  EXPECT_EQ(ShownTrace(run), "nein;") << run.err;
}

}  // namespace
}  // namespace qz::test
