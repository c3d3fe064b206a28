// The program makes its Qt application only when a script first needs one (a
// timer, a wait, a process, the display, foreign code); a script that needs
// none ends without it. A script sees the same either way: each row runs once as
// written and once behind two lines that make the application at once (a timer
// started and stopped), and the two runs must show the same boxes, trace, exit
// code and error output. The runs take the user's locale from LANG and LC_ALL:
// German where the machine has it, else C.UTF-8, so that numbers, dates, upper
// and lower case and file names are read and written as the user's settings
// have them in both.
#include <gtest/gtest.h>
#include <locale.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/first_need.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

// The German locale when the C library has it, else the one every machine has.
std::string UserLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
    if (const locale_t found = newlocale(LC_ALL_MASK, name, locale_t{})) {
      freelocale(found);
      return name;
    }
  }
  return "C.UTF-8";
}

struct Row {
  const char* what;
  int exitCode;
  std::vector<std::string> lines;
};

class ApplicationOnFirstNeed : public ::testing::Test {
 protected:
  // What the lines show when run in a fresh folder with the user's locale, after
  // `first` (none, or the lines that make the application).
  static std::string RunAfter(const std::vector<std::string>& first,
                              const std::vector<std::string>& lines) {
    ScriptHarness harness;
    harness.SetEnvironment("LANG", UserLocale());
    harness.SetEnvironment("LC_ALL", UserLocale());
    // A file whose name has characters beyond ASCII, and one in upper case.
    std::ofstream(harness.Folder() +
                  "Gr\xC3\xB6\xC3\x9F"
                  "e.txt")
        << "eins";
    std::ofstream(harness.Folder() + "OBEN.TXT") << "zwei";
    std::vector<std::string> script = first;
    script.insert(script.end(), lines.begin(), lines.end());
    return Seen(harness.RunLines(script));
  }
};

TEST_F(ApplicationOnFirstNeed, AScriptSeesTheSameWithTheApplicationMadeAtOnceOrNever) {
  const std::vector<Row> rows = {
      {"numbers",
       0,
       {Calculate("a", "1/3"), Trace("[a]"), Calculate("b", "1234567.5*2"), Trace("[b]"),
        Assign("n", "17,125"), Trace("[n\u00A70.00]"), Calculate("c", "[n]+0.5"), Trace("[c]"),
        ShowTraceAndEnd()}},
      {"dates",
       0,
       {Assign("d", "17.12.2026 11:30:05"), Trace("[d\u00A7\u00A7dddd, d. mmmm yyyy hh:nn]"),
        Trace("[d\u00A7\u00A7ddd mmm]"), Trace("[Qz.DATUM.HEUTE\u00A7\u00A7yyyy]"),
        ShowTraceAndEnd()}},
      {"upper and lower case",
       0,
       {Trace("[GROSS \u00E4\u00F6\u00FC\u00DF\u00E9 abc]"),
        Trace("[KLEIN \u00C4\u00D6\u00DC\u00C9 ABC]"), ShowTraceAndEnd()}},
      {"file names",
       0,
       {Trace("[Qz.DATEI.EXISTIERT Gr\u00F6\u00DFe.txt]"), Trace("[Qz.DATEI.EXISTIERT oben.txt]"),
        Trace("[Qz.DATEI.EXISTIERT gr\u00D6\u00DFE.TXT]"), Line("33", {"X1", "P*.txt", "Zf"}),
        Trace("[f]"), Line("34"), ShowTraceAndEnd()}},
      {"an error box and the exit code",
       7,
       {ExitCode("7"), Calculate("x", "1/0"), ShowTraceAndEnd()}},
      {"a script that ends at once", 3, {ExitCode("3"), End()}},
      {"a timer's label",
       0,
       {Assign("TIMER(Einmal).EREIGNIS", "Einmal"), Assign("TIMER(Einmal).START", "30"),
        Line("31", {"E"}), Label("Einmal"), Trace("einmal [Qz.TIMER.LETZTERTIMER]"),
        ShowTraceAndEnd()}},
      {"a wait", 0, {Trace("vor"), Line("31", {"P0.05"}), Trace("nach"), ShowTraceAndEnd()}},
      {"a process",
       0,
       {Line("4", {" /usr/bin/printf \"\u00E4 %s\" 1,5", "Eausgabe"}), Trace("[ausgabe]"),
        Trace("[Qz.SYSTEM.LETZTEREXITCODE]"), ShowTraceAndEnd()}},
      {"a process left running",
       0,
       {Line("4", {" /bin/sleep 0.05"}), If("[Qz.SYSTEM.LETZTEPROZESSID] > 0"), Trace("gestartet"),
        EndIf(), Line("31", {"P0.1"}), ShowTraceAndEnd()}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string never = RunAfter({}, row.lines);
    EXPECT_EQ(RunAfter(MakeTheApplicationFirst(), row.lines), never);
    // The row ran to its end (a trace shown in the end box, when it has one).
    EXPECT_EQ(never.rfind("exit " + std::to_string(row.exitCode) + "\n", 0), 0u) << never;
  }
}

}  // namespace
}  // namespace qz::test
