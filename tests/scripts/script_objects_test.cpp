// Script objects in real runs: types declared as blocks of lines, instances made
// on the first reference, read and write labels, derived types, the copy of an
// instance's variables, destroying and re-making, names that are not objects,
// and the nesting guard. Scripts report through a trace variable shown in the
// end command's box; labels inside objects append to the main script's trace
// through MUTTERVARIABLEN.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string ReturnValue(const std::string& value) { return Line("45", {"A" + value}); }
// Appends to the trace of the main script from inside an object's label.
std::string TraceUp(const std::string& value) {
  return Assign("MUTTERVARIABLEN.t", "[MUTTERVARIABLEN.t]" + value + ";");
}

// Auto: the start label counts its runs, Farbe has a read and a write label,
// the stop label reports itself.
std::vector<std::string> AutoType() {
  return {
      Label("Objekt(Auto)_Start"),
      Label("Auto_Start"),
      TraceUp("start [Qz.OBJEKTID]"),
      Assign("farbe", "rot"),
      Return(),
      Label("Auto_Stopp"),
      TraceUp("stopp"),
      Return(),
      Label("Auto_Farbe_Lesen"),
      ReturnValue("[farbe]"),
      Label("Auto_Farbe_Schreiben"),
      Assign("farbe", "[Farbe_Wert]"),
      Return(),
      Label("Auto_Ton_Lesen(stufe)"),
      ReturnValue("[farbe]-[stufe]"),
      Label("Auto_Letzter_Lesen"),
      ReturnValue("<[Farbe_Wert]>"),
      Label("Objekt(Auto)_Ende"),
  };
}

std::vector<std::string> Joined(std::vector<std::string> main,
                                const std::vector<std::string>& more) {
  main.insert(main.end(), more.begin(), more.end());
  return main;
}

class ScriptObjectRun : public ::testing::Test {
 protected:
  ScriptRun RunScript(const std::vector<std::string>& lines) { return harness_.RunLines(lines); }
  static std::string TraceOf(const ScriptRun& run) { return ShownTrace(run); }

  ScriptHarness harness_;
};

TEST_F(ScriptObjectRun, ATypeWithReadAndWriteLabelsKeepsOneInstancePerName) {
  const ScriptRun run = RunScript(Joined(
      {
          Trace("[Auto.Farbe]"),
          Assign("Auto.Farbe", "blau"),
          // The written value does not stay behind in the object's variables.
          Trace("[Auto.Farbe]|[Auto.Ton(3)]|[Auto.Unbekannt]|[Auto.Letzter]"),
          Trace("[Auto(zwei).Farbe]"),
          Trace("[Auto.OBJEKTANZAHL]|[x.OBJEKTANZAHLGESAMT]|[Auto(2)._ID]|[Auto(2)._NAME]"),
          Trace("[Auto(9).Farbe]|[Auto.OBJEKTANZAHLGESAMT]"),
          Trace("[x.OBJEKTLISTE]"),
          // Outside the object's labels no object is "this" one.
          Trace("[DiesesObjekt._NAME]"),
          ShowTraceAndEnd(),
      },
      AutoType()));
  EXPECT_EQ(TraceOf(run),
            "start ;rot;blau|blau-3||<>;start zwei;rot;2|2|zwei|Auto;|2;Auto()\r\nAuto(zwei);;")
      << run.err;
}

TEST_F(ScriptObjectRun, ZerstoerenRunsTheStopLabelAndTheNextReferenceMakesANewInstance) {
  const ScriptRun run = RunScript(Joined(
      {
          Assign("Auto.Farbe", "blau"),
          Assign("Auto._Zerst\xC3\xB6ren", "1"),
          Trace("[Auto.Farbe]"),
          // Destroying an instance that does not exist makes none.
          Assign("Auto(neu)._Zerst\xC3\xB6ren", "1"),
          Assign("Keins._Zerst\xC3\xB6ren", "1"),
          Trace("[Auto.OBJEKTANZAHLGESAMT]"),
          ShowTraceAndEnd(),
      },
      AutoType()));
  EXPECT_EQ(TraceOf(run), "start ;stopp;start ;rot;1;") << run.err;
}

TEST_F(ScriptObjectRun, SerialisiertCopiesTheVariablesOfOneInstanceIntoAnother) {
  const ScriptRun run = RunScript(Joined(
      {
          Assign("Auto(a).Farbe", "gr\xC3\xBCn"),
          Assign("Auto(b)._SERIALISIERT", "[Auto(a)._SERIALISIERT]"),
          Trace("[Auto(b).Farbe]|[Auto(a).Farbe]"),
          ShowTraceAndEnd(),
      },
      AutoType()));
  EXPECT_EQ(TraceOf(run), "start a;start b;gr\xC3\xBCn|gr\xC3\xBCn;") << run.err;
}

// The base type lives in a library file that the function-call command loads
// into the macro context; the derived type asks it for what it has no label of.
TEST_F(ScriptObjectRun, ADerivedTypeHandsWhatItHasNoLabelForToItsBase) {
  harness_.WriteScript("basis.QZ4", {
                                        "^Basis",
                                        "V81",
                                        Label("Objekt(Fahrzeug)_Start"),
                                        Label("Fahrzeug_Start"),
                                        Assign("raeder", "4"),
                                        Return(),
                                        Label("Fahrzeug_Raeder_Lesen"),
                                        ReturnValue("[raeder]"),
                                        Label("Fahrzeug_Raeder_Schreiben"),
                                        Assign("raeder", "[Raeder_Wert]"),
                                        Return(),
                                        Label("Fahrzeug_Name_Lesen"),
                                        ReturnValue("Fahrzeug"),
                                        Label("Objekt(Fahrzeug)_Ende"),
                                    });
  const ScriptRun run = RunScript({
      Line("53", {"\xC2\xAE"
                  "basis.QZ4",
                  "D"}),
      Trace("[Lkw.Raeder]|[Lkw._BASIS]|[Lkw.Name]"),
      Assign("Lkw.Raeder", "6"),
      Trace("[Lkw.Raeder]"),
      ShowTraceAndEnd(),
      Label("Objekt(Lkw)_Start(Abgeleitet von: Fahrzeug)"),
      Label("Lkw_Name_Lesen"),
      ReturnValue("Lkw von [BasisObjekt.Name]"),
      Label("Objekt(Lkw)_Ende"),
  });
  EXPECT_EQ(TraceOf(run), "4|Fahrzeug|Lkw von Fahrzeug;6;") << run.err;
}

// Base, derived type and a type derived from that in the script itself: each
// finds its base in the script that declared it, for reading, writing and
// BasisObjekt.
TEST_F(ScriptObjectRun, ADerivedTypeFindsItsBaseInTheSameScript) {
  const ScriptRun run = RunScript({
      Trace("[Auto.Raeder]|[Auto.Name]|[Kombi.Raeder]|[Kombi.Name]"),
      Assign("Auto.Raeder", "6"),
      Trace("[Auto.Raeder]"),
      ShowTraceAndEnd(),
      Label("Objekt(Basis)_Start"),
      Label("Basis_Start"),
      Assign("raeder", "4"),
      Return(),
      Label("Basis_Raeder_Lesen"),
      ReturnValue("[raeder]"),
      Label("Basis_Raeder_Schreiben"),
      Assign("raeder", "[Raeder_Wert]"),
      Return(),
      Label("Basis_Name_Lesen"),
      ReturnValue("Basis"),
      Label("Objekt(Basis)_Ende"),
      Label("Objekt(Auto)_Start(Abgeleitet von:Basis)"),
      Label("Auto_Name_Lesen"),
      ReturnValue("Auto von [BasisObjekt.Name]"),
      Label("Objekt(Auto)_Ende"),
      Label("Objekt(Kombi)_Start(Abgeleitet von:Auto)"),
      Label("Kombi_Start"),
      Return(),
      Label("Objekt(Kombi)_Ende"),
  });
  EXPECT_EQ(TraceOf(run), "4|Auto von Basis|4|Auto von Basis;6;") << run.err;
}

// Inside the labels of the property Rad the name Rad is a plain variable
// name, although the object declares a type of that name.
TEST_F(ScriptObjectRun, InsideItsOwnLabelsAPropertyNameIsNotAnObject) {
  const ScriptRun run = RunScript({
      Trace("[Auto.Rad]|[Auto.Ton]"),
      ShowTraceAndEnd(),
      Label("Objekt(Auto)_Start"),
      Label("Objekt(Rad)_Start"),
      Label("Rad_Zoll_Lesen"),
      ReturnValue("objekt"),
      Label("Objekt(Rad)_Ende"),
      Label("Auto_Start"),
      Line("22", {" variable", "=Rad.Zoll"}),
      Return(),
      Label("Auto_Rad_Lesen"),
      ReturnValue("[Rad.Zoll]"),
      Label("Auto_Ton_Lesen"),
      ReturnValue("[Rad.Zoll]"),
      Label("Objekt(Auto)_Ende"),
  });
  EXPECT_EQ(TraceOf(run), "variable|objekt;") << run.err;
}

TEST_F(ScriptObjectRun, ALabelThatReadsItsOwnPropertyWithoutEndIsAScriptError) {
  harness_.SetAnswers({"Ignorieren", "Ignorieren"});
  const ScriptRun run = RunScript({
      Trace("[Endlos.Wert]"),
      Assign("Endlos.Wert", "1"),
      Trace("weiter"),
      ShowTraceAndEnd(),
      Label("Objekt(Endlos)_Start"),
      Label("Endlos_Wert_Lesen"),
      ReturnValue("x[DiesesObjekt.Wert]"),
      Label("Endlos_Wert_Schreiben"),
      Assign("DiesesObjekt.Wert", "[Wert_Wert]"),
      Return(),
      Label("Objekt(Endlos)_Ende"),
  });
  ASSERT_EQ(run.dialogs.size(), 3u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Objekt");
  EXPECT_NE(run.dialogs[0].text.find("Endlos_Wert_Lesen"), std::string::npos);
  EXPECT_NE(run.dialogs[0].text.find("Stapelspeicher"), std::string::npos);
  EXPECT_EQ(run.dialogs[1].title, "Objekt");
  EXPECT_NE(run.dialogs[1].text.find("Endlos_Wert_Schreiben"), std::string::npos);
  // Each label that ran added its "x"; the refused one gave nothing.
  EXPECT_EQ(TraceOf(run), std::string(32, 'x') + ";weiter;");
}

TEST_F(ScriptObjectRun, BadBlocksAndNamesGiveNothingAndTheRunGoesOn) {
  const ScriptRun run = RunScript({
      Trace("[Offen.Wert]|[Auto(rot.Wert]|[Auto)x(.Wert]|[Doppelt.a]"),
      Trace("[Doppelt.OBJEKTANZAHL]"),
      ShowTraceAndEnd(),
      Label("Objekt(Offen)_Start"),
      Label("Offen_Wert_Lesen"),
      ReturnValue("offen"),
      Label("Objekt(Doppelt)_Start"),
      Label("Doppelt_FesteEigenschaften_Lesen"),
      ReturnValue("a=1^Ma=2"),
      Label("Objekt(Doppelt)_Ende"),
  });
  // Doppelt answers from a set-up that failed and keeps no instance.
  EXPECT_EQ(TraceOf(run), "|||1;0;") << run.err;
}

}  // namespace
}  // namespace qz::test
