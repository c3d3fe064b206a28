// Scripts that place the test plug-in's controls on a window with command 9,
// read and assign their members through ACTIVEX and element references, receive
// their events, and keep automation objects under OLEOBJEKT names. The plug-in
// lies in the "plugins" folder beside the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string ActiveX(std::initializer_list<std::string> options) { return Line("9", options); }

std::string Window() { return Line("39", {" Test", "X20", "Y20", "W200", "H100"}); }

// A box's text up to its line break (the error's description follows it).
std::string Headline(const DialogEntry& box) { return box.text.substr(0, box.text.find('\r')); }

// Truth words and numbers in their English form.
class ActiveXScripts : public ::testing::Test {
 protected:
  ActiveXScripts() { harness_.SetEnvironment("LC_ALL", "en_US.UTF-8"); }
  ScriptHarness harness_;
};

TEST_F(ActiveXScripts, CommandNineCreatesOnceMovesAndSizesFromTheRightEdge) {
  const ScriptRun run = harness_.RunLines({
      Window(),
      ActiveX({"IL", "KQuazorTest.Label", "X10", "Y5", "W-5", "H12"}),
      Assign("ACTIVEX(L).Caption", "Erster"),
      ActiveX({"IL", "KQuazorTest.Label", "X10", "Y30", "W-5", "H12"}),
      Trace("[Qz.ACTIVEX(L).Caption]"),
      Trace("[Qz.ACTIVEX(L).Left]/[Qz.ACTIVEX(L).Top]/[Qz.ACTIVEX(L).Height]"),
      Calculate("rest", "[Qz.Anzeige.INNENBREITE]-[Qz.ACTIVEX(L).Left]-[Qz.ACTIVEX(L).Width]"),
      Trace("[rest]"),
      ActiveX({"IL", "U"}),
      Trace("[Qz.ACTIVEX(L).Visible]"),
      ActiveX({"IL", "A", "?Hilfe"}),
      Trace("[Qz.ACTIVEX(L).Enabled]/[Qz.ACTIVEX(L).ToolTipText]/[Qz.ACTIVEX(L).Visible]"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "Erster;10/30/12;5;False;False/Hilfe/True;");
}

TEST_F(ActiveXScripts, MembersAlongPathsPropertiesAndElementReferences) {
  const ScriptRun run = harness_.RunLines({
      Window(),
      ActiveX({"IL", "KQuazorTest.Label", "+Caption=x=y\xC2\xB6ToolTipText=Tipp\xC2\xB6ohne"}),
      Trace("[Qz.ACTIVEX(L).Caption]/[Qz.ACTIVEX(L).ToolTipText]"),
      Trace("[Qz.ACTIVEX(L).Font.Size]/[Qz.ACTIVEX(L).Items(2).Text]"),
      Assign("ACTIVEX(L).Font.Size", "1,5"),
      Assign("ACTIVEX(L).Font.Size", "12.5"),
      Assign("ACTIVEX(L).Font.Size", "1,5.0"),
      Assign("ACTIVEX(L).Font.Size", "abc"),
      Trace("[Qz.ACTIVEX(L).Font.Size]"),
      Assign("Anzeige.ELEMENT(L).Caption", "per Element"),
      Trace("[Qz.Anzeige.ELEMENT(L).Caption]"),
      Trace("[Qz.ACTIVEX(L).Items(1;2;3;4).Text]/[Qz.ACTIVEX(L).Gibtsnicht]"),
      ActiveX({"KQuazorTest.Label"}),
      Assign("ACTIVEX.Caption", "ohne ID"),
      Trace("[Qz.ACTIVEX(ActiveX).Caption]"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "x=y/Tipp;8.25/Eintrag 2;12.5;per Element;/;ohne ID;");
}

TEST_F(ActiveXScripts, BadInputGetsTheMessagesAndTheRunGoesOn) {
  harness_.SetAnswers({"Ignorieren", "Ignorieren", "Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      Window(),
      ActiveX({"IX", "KGibt.Es.Nicht", "X10"}),
      Trace("a"),
      ActiveX({"IZ", "KOhnePunkt", "X10"}),
      ActiveX({"IOhne", "X10", "W-5"}),
      Trace("b[Qz.ACTIVEX(Fehlt).Caption]"),
      Assign("ACTIVEX(Fehlt).Caption", "x"),
      Trace("c"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 4u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler ActiveX in Zeile 2");
  EXPECT_EQ(Headline(run.dialogs[0]),
            "ActiveX-Element 'Gibt.Es.Nicht' konnte nicht erstellt werden");
  EXPECT_EQ(run.dialogs[1].title, "Fehler ActiveX in Zeile 6");
  EXPECT_EQ(Headline(run.dialogs[1]), "ActiveX-Element 'Fehlt' nicht gefunden");
  EXPECT_EQ(Headline(run.dialogs[2]), "ActiveX-Element 'FEHLT' nicht gefunden");
  EXPECT_EQ(run.dialogs[3].text, "a;b;c;");
}

TEST_F(ActiveXScripts, ControlEventsRunTheElementLabelsWithTheirParameters) {
  const ScriptRun run = harness_.RunLines({
      Window(),
      ActiveX({"IB", "KQuazorTest.Button"}),
      Trace("[Qz.ACTIVEX.EREIGNIS]"),
      Assign("ACTIVEX(B).Fire", "abc;-1"),
      Assign("ACTIVEX(B).Fire", "def;0"),
      ShowTraceAndEnd(),
      Label("Anzeige_Element_B_Changed"),
      Trace("[Qz.ACTIVEX.EREIGNIS]:[Qz.ACTIVEX.PARAMETERANZAHL]:[Qz.ACTIVEX.PARAMETER 0]:"
            "[Qz.ACTIVEX.PARAMETERNAME 1]=[Qz.ACTIVEX.PARAMETER 1]:[Qz.ACTIVEX.PARAMETER 2]"),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, ";Changed:2:abc:on=-1:;Changed:2:def:on=0:;");
}

TEST_F(ActiveXScripts, AnEventWhileOneIsHandledIsDropped) {
  const ScriptRun run = harness_.RunLines({
      Window(),
      ActiveX({"IB", "KQuazorTest.Button"}),
      Assign("ACTIVEX(B).Fire", "aussen;0"),
      Assign("ACTIVEX(B).Fire", "danach;0"),
      ShowTraceAndEnd(),
      Label("Anzeige_Element_Changed"),
      Trace("[Qz.ACTIVEX.PARAMETER 0]"),
      Assign("ACTIVEX(B).Fire", "innen;0"),
      Trace("[Qz.ACTIVEX.PARAMETER 0]"),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "aussen;aussen;danach;danach;");
}

TEST_F(ActiveXScripts, AWindowClosedByTheEventOfItsControlEndsCleanly) {
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      Window(),
      ActiveX({"IB", "KQuazorTest.Button"}),
      Assign("ACTIVEX(B).Fire", "zu;0"),
      Trace("weiter[Qz.ACTIVEX(B).Caption]"),
      ShowTraceAndEnd(),
      Label("Anzeige_Element"),
      Line("39", {"U"}),
      Trace("[Qz.ACTIVEX.EREIGNIS]"),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(Headline(run.dialogs[0]), "ActiveX-Element 'B' nicht gefunden");
  EXPECT_EQ(run.dialogs[1].text, "Changed;weiter;");
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(ActiveXScripts, OleObjectsAreCreatedCalledAssignedReadAndReleased) {
  harness_.SetAnswers({"Ignorieren", "Ignorieren", "Ignorieren", "Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      Assign("OLEOBJEKT(T)", "QuazorTest.Collection"),
      Assign("OLEOBJEKT(T).Title", "eins"),
      Assign("OLEOBJEKT(T)", "quazortest.collection.1"),
      Trace("[Qz.OLEOBJEKT(T).Title]"),
      Assign("OLEOBJEKT(T).Visible", "-1"),
      Assign("OLEOBJEKT(T).Quit", ""),
      Trace("[Qz.OLEOBJEKT(T).Visible]/[Qz.OLEOBJEKT(T).Quits]"),
      Trace("[Qz.OLEOBJEKT(T).Calls]/[Qz.OLEOBJEKT(T).Join a;b;c;d]/[Qz.OLEOBJEKT(T).Calls]"),
      Trace("[Qz.OLEOBJEKT(T).Join a,b]/[Qz.OLEOBJEKT.T]/[Qz.OLEOBJEKT.T.Calls]"),
      Assign("OLEOBJEKT(T)", ""),
      Trace("[Qz.OLEOBJEKT(T).Title]/[Qz.OLEOBJEKT(Nie).Name]"),
      Assign("OLEOBJEKT(N)", "Gibt.Es.Nicht"),
      Assign("OLEOBJEKT(U)", "QuazorTest.Collection"),
      Assign("OLEOBJEKT(U).Gibtsnicht", "1"),
      Trace("[Qz.OLEOBJEKT(U).Gibtsnicht]"),
      Assign("OLEOBJEKT(U).Twice", "zwei"),
      ShowTraceAndEnd(),
  });
  // Four arguments call nothing (the count stays 1) and give "" without a box:
  // no call was tried, so none failed.
  ASSERT_EQ(run.dialogs.size(), 5u) << run.err << run.dialogs.back().text;
  EXPECT_EQ(run.dialogs[0].title, "Fehler bei OLEObjekt in Zeile 12");
  EXPECT_EQ(Headline(run.dialogs[0]), "Objekt Gibt.Es.Nicht konnte nicht erstellt werden");
  EXPECT_EQ(run.dialogs[1].title, "Fehler bei OLEObjekt U in Zeile 14");
  EXPECT_EQ(Headline(run.dialogs[1]), "Aufruf von GIBTSNICHT fehlgeschlagen");
  EXPECT_EQ(Headline(run.dialogs[2]), "Auf Element GIBTSNICHT konnte nicht zugegriffen werden");
  EXPECT_EQ(Headline(run.dialogs[3]), "Aufruf von TWICE fehlgeschlagen");
  EXPECT_EQ(run.dialogs[4].text, "method:eins;True/1;1//1;a|b/0/2;/;;");
}

// Under a German locale numbers come out with a decimal comma; they go back in
// as they came out, and so does the point. An argument of the wrong type, or too
// many, is named as such, not as a missing member.
TEST_F(ActiveXScripts, NumbersRoundTripAndAWrongArgumentIsNamed) {
  harness_.SetEnvironment("LC_ALL", "de_DE.UTF-8");
  harness_.SetAnswers({"Ignorieren", "Ignorieren", "Ignorieren", "Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      Assign("OLEOBJEKT(K)", "QuazorTest.Collection"),
      Assign("leer", "[Qz.OLEOBJEKT(K).Add a;Posten]"),
      Assign("gelesen", "[Qz.OLEOBJEKT(K).Items(a).Size]"),
      Assign("OLEOBJEKT(K).Items(a).Size", "[gelesen]"),
      Trace("[gelesen]/[Qz.OLEOBJEKT(K).Items(a).Size]"),
      Assign("OLEOBJEKT(K).Items(a).Size", "2,5"),
      Trace("[Qz.OLEOBJEKT(K).Items(a).Size]"),
      Assign("OLEOBJEKT(K).Items(a).Size", "10.5"),
      Trace("[Qz.OLEOBJEKT(K).Items(a).Size]"),
      Trace("[Qz.OLEOBJEKT(K).Sum [gelesen];2.5;0,25]"),
      Assign("OLEOBJEKT(K).Twice", "[Qz.OLEOBJEKT(K).Items(a).Size]"),
      Assign("OLEOBJEKT(K).Items(a).Size", "zehn"),
      Assign("OLEOBJEKT(K).Twice", "1,2,3"),
      Trace("[Qz.OLEOBJEKT(K).Sum 1;zwei;3]"),
      Trace("[Qz.OLEOBJEKT(K).Join eins]"),
      Trace("[Qz.OLEOBJEKT(K).Items(a).Size]/[Qz.OLEOBJEKT(K).Calls]"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 5u) << run.err;
  const std::string typeMismatch = "\r\nTypen unvertr\u00E4glich";
  EXPECT_EQ(run.dialogs[0].title, "Fehler bei OLEObjekt K in Zeile 12");
  EXPECT_EQ(run.dialogs[0].text, "Aufruf von SIZE fehlgeschlagen" + typeMismatch);
  EXPECT_EQ(run.dialogs[1].text, "Aufruf von TWICE fehlgeschlagen" + typeMismatch);
  EXPECT_EQ(run.dialogs[2].text, "Auf Element SUM konnte nicht zugegriffen werden" + typeMismatch);
  EXPECT_EQ(run.dialogs[3].text,
            "Auf Element JOIN konnte nicht zugegriffen werden\r\n"
            "Falsche Anzahl an Argumenten oder ung\u00FCltige Zuweisung zu einer Eigenschaft");
  EXPECT_EQ(run.dialogs[4].text, "8,25/8,25;2,5;10,5;11;;;10,5/3;");
}

}  // namespace
}  // namespace qz::test
