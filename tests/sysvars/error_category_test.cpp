// The FEHLER category without a run: the record's keys, the system errors and
// their German texts, the run-time error texts, and the answer BEHANDELN sets.
// Raising an error and its label are tested in real runs (tests/scripts).
#include "sysvars/script/error_category.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/errors/last_error.h"
#include "core/substitution/substitution.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "platform/system_error.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

class ErrorCategory : public ::testing::Test {
 protected:
  ErrorCategory() {
    RegisterSysVars();
    RegisterWindowSysVars();
  }
  static void Assign(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value);
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(ErrorCategory, ReadsTheRecordAndThePresetBeforeAnyError) {
  struct Case {
    const char* reference;
    const char* value;
  };
  const Case cases[] = {
      {"[Qz.FEHLER.NUMMER]", "0"},       {"[Qz.FEHLER.ZEILE]", "0"},
      {"[Qz.FEHLER.BEFEHL]", "0"},       {"[Qz.FEHLER.FEHLERTEXT]", ""},
      {"[Qz.FEHLER.BESCHREIBUNG]", ""},  {"[Qz.FEHLER.BEHANDELN]", "0"},
      {"[Qz.FEHLER.XYZ]", "FEHLER.XYZ"}, {"[Qz.Fehler.xyz(1)]", "FEHLER.XYZ(1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstVars(c.reference), c.value) << c.reference;
  LastError().Number = 53;
  LastError().Description = "Datei nicht gefunden";
  EXPECT_EQ(SubstVars("[Qz.FEHLER.NUMMER] [Qz.FEHLER.FEHLERTEXT]"), "53 Datei nicht gefunden");
}

TEST_F(ErrorCategory, ReadsTheSystemErrorsAndTheirTexts) {
  RecordSystemError(ENOENT);
  SetLastSystemError(183);
  struct Case {
    const char* reference;
    const char* value;
  };
  const Case cases[] = {
      {"[Qz.FEHLER.DLLFEHLER]", "183"},
      {"[Qz.FEHLER.LETZTERDLLFEHLER]", "2"},
      {"[Qz.FEHLER.DLLFEHLERTEXT(2)]", "Das System kann die angegebene Datei nicht finden.\r\n"},
      {"[Qz.FEHLER.DLLFEHLERTEXT(1+2)]", "Das System kann den angegebenen Pfad nicht finden.\r\n"},
      {"[Qz.FEHLER.DLLFEHLERTEXT]",
       "Eine Datei kann nicht erstellt werden, wenn sie bereits vorhanden ist.\r\n"},
      {"[Qz.FEHLER.DLLFEHLERTEXT(4711)]", "Fehler 4711"},
      // A code beyond 32 bits fails the reference: the preset stays.
      {"[Qz.FEHLER.DLLFEHLERTEXT(99999999999)]", "FEHLER.DLLFEHLERTEXT(99999999999)"},
      {"[Qz.FEHLER.VBFEHLER(11)]", "Division durch Null"},
      {"[Qz.FEHLER.VBFEHLER(53)]", "Datei nicht gefunden"},
      {"[Qz.FEHLER.VBFEHLER(1234)]", "Anwendungs- oder objektdefinierter Fehler"},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstVars(c.reference), c.value) << c.reference;
}

TEST_F(ErrorCategory, BehandelnSetsTheAnswerByNumberOrWord) {
  struct Case {
    const char* value;
    int16_t answer;
  };
  const Case cases[] = {
      {"-1", -1},       {"5", 5},   {"abbrechen", 2}, {"Wiederholen", 4}, {"IGNORIEREN", 5},
      {"unbekannt", 5}, {"2.6", 3}, {"70000", 3},     {"0", 0},
  };
  for (const Case& c : cases) {
    Assign("FEHLER.BEHANDELN", c.value);
    EXPECT_EQ(LastError().Answer, c.answer) << c.value;
    EXPECT_EQ(SubstVars("[Qz.FEHLER.BEHANDELN]"), std::to_string(c.answer)) << c.value;
  }
  // The names are taken, never stored as variables.
  Assign("FEHLER.UNBEKANNT", "1");
  EXPECT_TRUE(CurrentScript().Variables->Vars().empty());
}

}  // namespace
}  // namespace qz
