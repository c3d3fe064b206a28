// The SKRIPT category: the script a level index addresses, each key against a
// fixed script and command line, the line searches from the program counter, and
// the writer's title, help file, variables and program counter.
#include "sysvars/script/script_category.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/run/run_preparation.h"
#include "core/state/app_object.h"
#include "core/substitution/substitution.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

class ScriptCategory : public ::testing::Test {
 protected:
  ScriptCategory() {
    RegisterSysVars();
    RegisterWindowSysVars();
    Preparation().gAppPath = "/opt/quazor/";
    clScriptContext& script = CurrentScript();
    script.FN = "/home/anna/kasse.QZ4";
    script.Titel = "Kasse";
    script.Version = "2.1";
    script.Comment = "Tageskasse";
    script.EXEFN = "/home/anna/kasse";
    script.CmdLine = "eins \"zwei drei\" vier";
    script.CompileCount = 17;
    script.CompiledWith = 400005;
    script.ReturnValue = "ok";
    AddLine(22, {{" ", "1"}, {"=", "a"}});       // 1
    AddLine(19, {{" ", "Start"}});                // 2
    AddLine(22, {{" ", "2"}, {"=", "b"}});       // 3
    AddLine(-1, {{"F", "Drucke"}});               // 4
    AddLine(5, {{"C", ""}});                      // 5
    script.InitializeLabels(true);
    qz::Run().gCurLine = 3;
  }
  void AddLine(int32_t command, std::initializer_list<std::pair<std::string, std::string>> options) {
    clScriptLine& line = CurrentScript().AddLine();
    line.Command = command;
    for (const auto& [name, value] : options) line.SetOption(name, value);
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(ScriptCategory, ReadsEachKeyOfTheScript) {
  App().HelpFile = "hilfe.chm";
  qz::Run().gEndReason = 2;
  struct Case {
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"[Qz.SKRIPT.VERSION]", "2.1"},
      {"[Qz.SKRIPT.KOMMENTAR]", "Tageskasse"},
      {"[Qz.SKRIPT.DATEI]", "/home/anna/kasse.QZ4"},
      {"[Qz.SKRIPT.HILFEDATEINAME]", "hilfe.chm"},
      {"[Qz.SKRIPT.SCHONDA]", "0"},
      {"[Qz.SKRIPT.PFAD]", "/home/anna/"},
      {"[Qz.SKRIPT.TITEL]", "Kasse"},
      {"[Qz.SKRIPT.BUILD]", "17"},
      {"[Qz.SKRIPT.GE\xC4NDERT]", "0"},
      {"[Qz.SKRIPT.EXE]", "/home/anna/kasse"},
      {"[Qz.SKRIPT.EXEDATEINAME]", ProgramName()},
      {"[Qz.SKRIPT.IMEDITOR]", "0"},
      {"[Qz.SKRIPT.IMDESIGNER]", "0"},
      {"[Qz.SKRIPT.CMDLINE]", "eins \"zwei drei\" vier"},
      {"[Qz.SKRIPT.L\xC4UFT]", "1"},
      {"[Qz.SKRIPT.R\xDC" "CKGABEWERT]", "ok"},
      {"[Qz.SKRIPT.QZVERSION]", "400005"},
      {"[Qz.SKRIPT.ENDEGRUND]", "2"},
      {"[Qz.SKRIPT.ANZAHLZEILEN]", "5"},
      {"[Qz.SKRIPT.AKTUELLEZEILE]", "3"},
      {"[Qz.SKRIPT.MARKENZEILE Start]", "2"},
      {"[Qz.SKRIPT.MARKENZEILE(start)]", "2"},
      {"[Qz.SKRIPT.MARKENZEILE NichtDa]", "-1"},
      {"[Qz.SKRIPT.ZEILENCODE 2]", "19\t0\t\t Start"},
      {"[Qz.SKRIPT.ZEILENCODE 0]", "SKRIPT.ZEILENCODE"},
      {"[Qz.SKRIPT.ZEILENCODE 6]", "SKRIPT.ZEILENCODE"},
      {"[Qz.SKRIPT.EIGENSCHAFT titel]", "Kasse"},
      {"[Qz.SKRIPT.EIGENSCHAFT CompileCount]", "17"},
      {"[Qz.SKRIPT.EIGENSCHAFT Password]", ""},
      {"[Qz.SKRIPT.XYZ]", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstVars(c.text), c.want) << c.text;
}

TEST_F(ScriptCategory, CmdParaTakesOneWordQuotesKeepingBlanks) {
  struct Case {
    std::string argument;
    std::string want;
  };
  const Case cases[] = {{"1", "eins"}, {"2", "zwei drei"}, {"3", "vier"}, {"4", ""},
                        {"0", ""},     {"-1", ""},         {"2.4", "zwei drei"}, {"", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(SubstVars("[Qz.SKRIPT.CMDPARA " + c.argument + "]"), c.want) << c.argument;
  }
}

// From the program counter at line 3: the next and previous lines of a command,
// by number or, for an extension command, by its name.
TEST_F(ScriptCategory, NextAndPreviousLinesOfACommand) {
  struct Case {
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"[Qz.SKRIPT.N\xC4" "CHSTEZEILE 5]", "5"},
      {"[Qz.SKRIPT.N\xC4" "CHSTEZEILE 22]", ""},
      {"[Qz.SKRIPT.VORHERIGEZEILE 22]", "1"},
      {"[Qz.SKRIPT.VORHERIGEZEILE 19]", "2"},
      {"[Qz.SKRIPT.N\xC4" "CHSTEZEILE drucke]", "4"},
      {"[Qz.SKRIPT.VORHERIGEZEILE 5]", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstVars(c.text), c.want) << c.text;
}

TEST_F(ScriptCategory, PixelsFromTheScriptUnit) {
  CurrentScript().DefaultMeasurement = 1;  // twips: 15 a pixel at 96 dpi
  EXPECT_EQ(SubstVars("[Qz.SKRIPT.PIXELX 150]"), "10");
  EXPECT_EQ(SubstVars("[Qz.SKRIPT.PIXELY 15*3]"), "3");
}

// Without an index the outermost script, with 0 the current one, with n the one
// n levels up and never beyond the outermost.
TEST_F(ScriptCategory, TheIndexPicksTheScriptLevel) {
  auto object = std::make_shared<clScriptContext>();
  object->Titel = "Objekt";
  object->ParentContext = &CurrentScript();
  auto inner = std::make_shared<clScriptContext>();
  inner->Titel = "Innen";
  inner->ParentContext = object.get();
  CurrentScriptSwitch into(inner);
  struct Case {
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"[Qz.SKRIPT.TITEL]", "Kasse"},       {"[Qz.SKRIPT(0).TITEL]", "Innen"},
      {"[Qz.SKRIPT(1).TITEL]", "Objekt"},   {"[Qz.SKRIPT(2).TITEL]", "Kasse"},
      {"[Qz.SKRIPT(99).TITEL]", "Kasse"},   {"[Qz.SKRIPT(-1).TITEL]", "Kasse"},
      {"[Qz.SKRIPT(1000).TITEL]", "Kasse"}, {"[Qz.SKRIPT(0+1).TITEL]", "Objekt"},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstVars(c.text), c.want) << c.text;
  // Beyond the 16-bit range the reference keeps its preset.
  EXPECT_EQ(SubstVars("[Qz.SKRIPT(100000).TITEL]"), "SKRIPT(100000).TITEL");

  inner->Variables->SetVar("SKRIPT(1).TITEL", "Neu");
  EXPECT_EQ(object->Titel, "Neu");
  object->ParentContext = nullptr;
  inner->ParentContext = nullptr;
}

TEST_F(ScriptCategory, WritesTitleHelpFileVariablesAndTheProgramCounter) {
  clVarContext& variables = *CurrentScript().Variables;
  variables.SetVar("SKRIPT.TITEL", "Lager");
  EXPECT_EQ(CurrentScript().Titel, "Lager");
  variables.SetVar("SKRIPT.HILFEDATEINAME", "neu.chm");
  EXPECT_EQ(App().HelpFile, "neu.chm");
  variables.SetVar("Menge", "3");
  variables.SetVar("SKRIPT.VARIABLENL\xD6SCHEN", "");
  EXPECT_EQ(variables.GetVar("Menge"), "");
  variables.SetVar("SKRIPT.AKTUELLEZEILE", "2+3");
  EXPECT_EQ(qz::Run().gCurLine, 4);
  variables.SetVar("Menge", "3");
  variables.SetVar("Text", "zwei\r\nZeilen");
  const std::string serial = SubstVars("[Qz.SKRIPT.VARIABLENSERIALISIERT]");
  EXPECT_TRUE(serial.starts_with("QzOV1")) << serial;
  variables.SetVar("SKRIPT.VARIABLENL\xD6SCHEN", "");
  variables.SetVar("SKRIPT.VARIABLENSERIALISIERT", serial);
  EXPECT_EQ(variables.GetVar("Menge"), "3");
  EXPECT_EQ(variables.GetVar("Text"), "zwei\r\nZeilen");
  variables.SetVar("SKRIPT.VARIABLENSERIALISIERT", "keine Serienform");
  EXPECT_EQ(variables.GetVar("Menge"), "3");
  variables.SetVar("SKRIPT.EIGENSCHAFT", "x");
  variables.SetVar("SKRIPT.GIBTESNICHT", "x");
  EXPECT_EQ(variables.GetVar("SKRIPT.GIBTESNICHT"), "");
  EXPECT_EQ(CurrentScript().Titel, "Lager");
}

}  // namespace
}  // namespace qz
