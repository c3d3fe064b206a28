// The script host's rules and its bridge object: which code is a program and
// when a program runs its procedure, each member of "Quazor" with and without
// the name, variables and system variables through Var, texts outside
// Windows-1252, errors and the time limit, and the watch paused for labels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "core/state/exit_code.h"
#include "core/substitution/substitution.h"
#include "extensions/script_languages/script_host.h"
#include "extensions/script_languages/script_watchdog.h"
#include "platform/app_version.h"
#include "platform/runtime.h"
#include "support/run_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz::test {
namespace {

TEST(ScriptHostRules, ProgramsAndTheirProcedures) {
  struct Case {
    const char* code;
    const char* procedure;
    bool program;
    bool runsProcedure;
  };
  const Case cases[] = {
      {"x = 1", "", false, false},
      {"a = 1\r\nb = 2", "", true, false},
      {"Sub Main()\r\nEnd Sub", "", true, true},
      {"sub main(x)\r\nend sub", "", true, true},
      {"SUB Rechnen()\r\n", "rechnen", true, true},
      {"Sub Rechnen ()\r\n", "Rechnen", true, false},  // a blank before "(" is another text
      {"function Main() {}\r\nx = 1", "", true, false},
      {"a = 1\nb = 2", "", false, false},  // only CR LF makes a program
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsScriptProgram(c.code), c.program) << c.code;
    EXPECT_EQ(RunsProcedure(c.code, c.procedure), c.runsProcedure) << c.code;
  }
}

class ScriptBridge : public RunFixture {
 protected:
  ScriptBridge() {
    RegisterSysVars();
    RegisterWindowSysVars();
  }
  static std::string Value(const std::string& name) { return SubstVars("[" + name + "]", false); }
  static int16_t Js(const std::string& code) { return RunWindowsScript("J", code, "", -1); }
};

TEST_F(ScriptBridge, MembersWithAndWithoutTheObjectsName) {
  CurrentScript().Variables->SetVar("a", "21", true);
  struct Case {
    const char* code;
    std::string result;
  };
  const Case cases[] = {
      {"Var('r', Var('a') * 2)", "42"},
      {"Quazor.Var('r', Quazor.Var('a') + 'x')", "21x"},
      {"Var('r', Version())", GetAppVersion()},
      {"Var('r', Quazor.Version() === Version())", "true"},
      {"Var('r', Var('Qz.SYSTEM.PROZESSID'))", std::to_string(getpid())},
      {"Var('r', GeheZu('Fehlt'))", "false"},
      {"Var('r', Aufruf('Fehlt'))", "false"},
      {"Var('r', RaiseError('kein Fehler', 'Titel', true))", "0"},
      {"Var('r', 'Stra\\u00DFe \\u20AC \\u4E2D')", "Stra\xDF" "e \x80 ?"},
      {"var r = 0; for (var i = 1; i <= 10; i++) r += i; Var('r', r)", "55"},
      {"Quazor.Var('r', 'eins')\r\nVar('r', Var('r') + ' zwei')", "eins zwei"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Js(c.code), 0) << c.code;
    EXPECT_EQ(Value("r"), c.result) << c.code;
  }
}

TEST_F(ScriptBridge, VarOfASystemVariableReachesTheWriter) {
  EXPECT_EQ(Js("Var('SYSTEM.EXITCODE', 7)"), 0);
  EXPECT_EQ(CurrentState<ExitCodeState>().gExitCode, 7);
}

TEST_F(ScriptBridge, NothingOfOneCallSurvivesIntoTheNext) {
  EXPECT_EQ(Js("var bleibt = 5"), 0);
  EXPECT_EQ(Js("Var('r', typeof bleibt)"), 0);
  EXPECT_EQ(Value("r"), "undefined");
}

TEST_F(ScriptBridge, ErrorsGiveTheirLine) {
  struct Case {
    const char* code;
    int16_t line;
  };
  const Case cases[] = {
      {"var a = 1;\r\nvar b = ;", 2},
      {"x = 1;\r\ny = 2;\r\nthrow new Error('drei')", 3},
      {"gibtsnicht()", 1},
      {"function f(n) { return f(n + 1); } f(0)", 1},  // the engine's RangeError
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Js(c.code), c.line) << c.code;
}

TEST_F(ScriptBridge, TheTimeLimitInterruptsAnEndlessLoop) {
  // The interruption names the line of the loop it stopped.
  EXPECT_EQ(RunWindowsScript("J", "x = 1;\r\nwhile (true) {}", "", 100), 2);
  EXPECT_EQ(RunWindowsScript("J", "Var('r', 'fertig')", "", 100), 0);
  EXPECT_EQ(Value("r"), "fertig");
}

TEST(ScriptWatch, FiresAfterTheLimitButNotWhilePaused) {
  std::atomic<int> interrupts{0};
  {
    ScriptWatchdog watch(50, [&] { ++interrupts; });
    watch.Pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(watch.Fired()) << "paused time does not count";
    watch.Resume();
    for (int waited = 0; !watch.Fired() && waited < 5000; waited += 10) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(watch.Fired());
  }
  EXPECT_EQ(interrupts.load(), 1);
  ScriptWatchdog unlimited(-1, [&] { ++interrupts; });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(unlimited.Fired());
}

}  // namespace
}  // namespace qz::test
