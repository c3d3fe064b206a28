// The PROGRAMM category: the fixed product version, the program's own version,
// folder, name and title, and the event filter a script fills and reads through
// it; unknown names read as no value and write nothing.
#include "sysvars/script/program_category.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDate>
#include <QLocale>
#include <string>

#include "core/calls/label_calls.h"
#include "core/expressions/date_text.h"
#include "core/run/run_preparation.h"
#include "core/state/app_object.h"
#include "core/substitution/substitution.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/app_version.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

class ProgramCategory : public ::testing::Test {
 protected:
  ProgramCategory() {
    RegisterSysVars();
    RegisterWindowSysVars();
    Preparation().gAppPath = "/opt/quazor/";
    App().Title = "Kasse";
  }
  ~ProgramCategory() override { SetDefaultLocale(previous_); }
  // An assignment as a script writes it, through the system-variable writer.
  void Assign(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value);
  }

  QLocale previous_;
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(ProgramCategory, ReadsVersionsFolderNameAndTitle) {
  SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
  struct Case {
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"[Qz.PROGRAMM.QZVERSION]", "4.0.5"},
      {"[Qz.PROGRAMM.QZVERSIONR]", "4.0.5.1"},
      {"[Qz.PROGRAMM.QZVERSIONL]", "400005"},
      {"[Qz.PROGRAMM.QZVERSIONI]", "40000501"},
      {"[Qz.PROGRAMM.BUILD]", "1"},
      {"[Qz.PROGRAMM.BETA]", "0"},
      {"[Qz.PROGRAMM.VERSION]", GetAppVersion()},
      {"[Qz.PROGRAMM.VERSIONR]", GetAppVersion() + ".1"},
      {"[Qz.PROGRAMM.VERSIONL]", std::to_string(GetAppVersionNumber())},
      {"[Qz.PROGRAMM.DATUM]", "15.08.2010"},
      {"[Qz.PROGRAMM.pfad]", "/opt/quazor/"},
      {"[Qz.PROGRAMM.NAME]", ProgramName()},
      {"[Qz.PROGRAMM.TITEL]", "Kasse"},
      {"[Qz.PROGRAMM.TASKSICHTBAR]", "1"},
      {"[Qz.PROGRAMM.TITLE]", "Kasse"},
      {"[Qz.PROGRAMM.EXENAME]", ProgramName()},
      {"[Qz.PROGRAMM.PRODUCTNAME]", "Quazor"},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstVars(c.text), c.want) << c.text;
  EXPECT_EQ(ProgramName(), "sysvars_tests");
}

// VERSIONI counts major, minor and patch in steps of 1000000, 10000 and 100, and 1.
TEST_F(ProgramCategory, VersionIWeighsEachPartOfTheVersion) {
  const std::string version = GetAppVersion();
  const size_t first = version.find('.');
  const size_t second = version.find('.', first + 1);
  const int major = std::stoi(version.substr(0, first));
  const int minor = std::stoi(version.substr(first + 1, second - first - 1));
  const int patch = std::stoi(version.substr(second + 1));
  EXPECT_EQ(SubstVars("[Qz.PROGRAMM.VERSIONI]"),
            std::to_string(major * 1000000 + minor * 10000 + patch * 100 + 1));
}

TEST_F(ProgramCategory, WritesTitleTaskListAndApplicationProperties) {
  Assign("PROGRAMM.TITEL", "Lager");
  EXPECT_EQ(App().Title, "Lager");
  Assign("PROGRAMM.TASKSICHTBAR", "1-1");
  EXPECT_FALSE(App().TaskVisible);
  EXPECT_EQ(SubstVars("[Qz.PROGRAMM.TASKSICHTBAR]"), "0");
  Assign("PROGRAMM.HelpFile", "hilfe.chm");
  EXPECT_EQ(App().HelpFile, "hilfe.chm");
  // A property that cannot be written, or that does not exist, changes nothing
  // and is not taken for a variable either.
  Assign("PROGRAMM.EXENAME", "anders");
  Assign("PROGRAMM.GIBTESNICHT", "x");
  EXPECT_EQ(SubstVars("[Qz.PROGRAMM.EXENAME]"), ProgramName());
  EXPECT_EQ(CurrentScript().Variables->GetVar("PROGRAMM.GIBTESNICHT"), "");
}

// Lowering the priority is always allowed: done in a child process, so that the
// tests after this one keep theirs. A level outside 1 to 4 changes nothing.
TEST_F(ProgramCategory, ThePriorityIsWrittenAndReadAsALevel) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Assign("PROGRAMM.PRIORIT\xC4T", "0+1");
    const bool idle = SubstVars("[Qz.PROGRAMM.PRIORIT\xC4T]") == "1";
    Assign("PROGRAMM.PRIORIT\xC4T", "9");
    const bool unchanged = SubstVars("[Qz.PROGRAMM.PRIORIT\xC4T]") == "1";
    _exit(idle && unchanged ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(ProgramCategory, EventVariablesAreAddedListedAndDisabled) {
  Assign("PROGRAMM.EREIGNISVARIABLE(Anzeige_Element(OK)_Klick)", "Sperre");
  Assign("PROGRAMM.EREIGNISVARIABLE(*_Klick)", "Sperre2");
  Assign("PROGRAMM.EREIGNISVARIABLE(*_Klick)", "sperre2");  // the same entry again
  Assign("PROGRAMM.EREIGNISVARIABLE()", "Leer");             // no pattern: refused
  Assign("PROGRAMM.EREIGNISVARIABLE(X)", "");                // no variable: refused
  EXPECT_EQ(gEventVars(), "\r\nANZEIGE_ELEMENT(OK)_KLICK=Sperre\r\n*_KLICK=Sperre2\r\n");
  EXPECT_EQ(SubstVars("[Qz.PROGRAMM.EREIGNISVARIABLE(*)]"), "Sperre\r\nSperre2");
  EXPECT_EQ(SubstVars("[Qz.PROGRAMM.EREIGNISVARIABLE(Anzeige_Element(OK)_Klick)]"),
            "Sperre\r\nSperre2");
  EXPECT_EQ(SubstVars("[Qz.PROGRAMM.EREIGNISVARIABLE(Fertig_Klick)]"), "Sperre2");

  Assign("PROGRAMM.EREIGNISVARIABLENL\xD6SCHEN", "Sperre2");
  EXPECT_EQ(SubstVars("[Qz.PROGRAMM.EREIGNISVARIABLE(*)]"), "Sperre");
  Assign("PROGRAMM.EREIGNISVARIABLENL\xD6SCHEN", "*");
  EXPECT_EQ(gEventVars(), "");
}

}  // namespace
}  // namespace qz
