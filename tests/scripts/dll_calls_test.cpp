// Calls into shared libraries from scripts run by the real binary: libc, libm
// and the fixture library the tests build, copied beside the script so that its
// bare name finds it. A script shows what it read in its "Beenden" box (the trace,
// each value followed by ";").
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

// What a reference gives in the trace.
struct TraceCase {
  std::string reference;
  std::string value;
};

class DllCallScripts : public ::testing::Test {
 protected:
  DllCallScripts() {
    std::filesystem::copy_file(QUAZOR_DLL_FIXTURE, harness_.Folder() + "libfixture.so");
  }

  // Runs the lines, then shows the trace; the boxes of the run in order.
  ScriptRun RunTraced(std::vector<std::string> lines) {
    lines.push_back(ShowTraceAndEnd());
    return harness_.RunLines(lines);
  }
  // The trace of a script that traces each reference, in order.
  std::string TraceOf(const std::vector<TraceCase>& cases, std::string& expected) {
    std::vector<std::string> lines;
    expected.clear();
    for (const TraceCase& c : cases) {
      lines.push_back(Trace(c.reference));
      expected += c.value + ";";
    }
    return ShownTrace(RunTraced(lines));
  }

  ScriptHarness harness_;
};

std::string Call(const std::string& callText) { return "[Qz.SYSTEM.DLLAUFRUF " + callText + "]"; }

std::string HostName() {
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

TEST_F(DllCallScripts, DirectCallsGiveTheFunctionsResult) {
  const std::vector<TraceCase> cases = {
      {Call("libc.so.6;abs;-7"), "7"},
      {Call("libc.so.6;abs;-5%"), "5"},
      {Call("libc.so.6;abs;2.5"), "2"},
      {Call("libc.so.6;abs;3.5"), "4"},
      {Call("libfixture.so;dll_fixture_echo;200!"), "200"},
      {Call("libfixture.so;dll_fixture_echo;300!"), ""},
      {Call("libfixture.so;dll_fixture_echo;70000%"), ""},
      {Call("libc.so.6;abs;1e12"), ""},
      {Call("libc.so.6;abs;-9&"), "9"},
      {Call("libc.so.6;strlen;\"abc;def\""), "7"},
      {Call("libc.so.6;strlen;0$"), "0"},
      {Call("libc.so.6;strlen;\"abc"), "2"},
      {Call("libfixture.so;dll_fixture_order3;1;2;3"), "123"},
      {Call("libfixture.so;dll_fixture_echo;-5%"), "-5"},
      {Call("libm.so.6;fegetround"), "0"},
      {Call(""), ""},
      {Call("libc.so.6"), ""},
      {"[Qz.SYSTEM.DOTNETINSTALLIERT]", "0"},
      {"[Qz.SYSTEM.DLLFREIGEBEN libnie.so]", ""},
      {"[Qz.SYSTEM.DLLFREIGEBEN libm.so.6]", ""},
      {Call("libm.so.6;fesetround;0"), "0"},
  };
  std::string expected;
  EXPECT_EQ(TraceOf(cases, expected), expected);
}

TEST_F(DllCallScripts, ResultsAreWrittenIntoTheScriptsVariables) {
  const ScriptRun run = RunTraced({
      Assign("r", Call("libc.so.6;gethostname;H=256$;256")),
      Trace("[r]"),
      Trace("[H]"),
      Assign("r", Call("libc.so.6;time;T=0")),
      Trace("[WENN [r]=[T];gleich;anders]"),
      Trace("[WENN [T]>1700000000;spät;früh]"),
      Assign("r", Call("libfixture.so;dll_fixture_write_long;P=0")),
      Trace("[r]"),
      Trace("[P]"),
      Assign("r", Call("libfixture.so;dll_fixture_fill;B=10$;10")),
      Trace("[B]"),
      Assign("r", Call("libfixture.so;dll_fixture_upper;S=\"Grüße\"")),
      Trace("[S]"),
  });
  EXPECT_EQ(ShownTrace(run), "0;" + HostName() + ";gleich;spät;8;7;Hallo;GRüßE;") << run.err;
}

TEST_F(DllCallScripts, SignaturesAreDefinedAndCalled) {
  const ScriptRun run = RunTraced({
      Assign("SYSTEM.DLLSIGNATUR(abs)", "libc.so.6;abs;0"),
      Assign("SYSTEM.DLLSIGNATUR(Reihe)", "libfixture.so;dll_fixture_order3;1;2;3"),
      Assign("SYSTEM.DLLSIGNATUR(laenge)", "libc.so.6;strlen;\"x\""),
      Assign("SYSTEM.DLLSIGNATUR(zeit)", "libc.so.6;time;X=0"),
      Trace("[Qz.SYSTEM.DLLAUFRUF(abs) -7]"),
      Trace("[Qz.SYSTEM.DLLAUFRUF(ABS) -7;1;2]"),
      Trace("[Qz.SYSTEM.DLLAUFRUF(abs)]"),
      Trace("[Qz.SYSTEM.DLLAUFRUF(Reihe) 5]"),
      Trace("[Qz.SYSTEM.DLLAUFRUF(laenge) \"Abc De\"]"),
      Trace("[Qz.SYSTEM.DLLAUFRUF(laenge) 12345]"),
      Assign("r", "[Qz.SYSTEM.DLLAUFRUF(zeit) Jetzt]"),
      Trace("[WENN [r]=[Jetzt];gleich;anders]"),
  });
  EXPECT_EQ(ShownTrace(run), "7;7;;523;6;5;gleich;") << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u);
}

// The box of a failed step: its title and text; the answer "Ignorieren" goes on.
struct BoxCase {
  std::string line;
  std::string title;
  std::string text;
};

TEST_F(DllCallScripts, FailuresShowTheirMessages) {
  std::ofstream(harness_.Folder() + "kaputt.so") << "keine Bibliothek";
  const std::string missing = harness_.Folder() + "fehlt/libweg.so";
  const std::vector<BoxCase> cases = {
      {Trace(Call("kernel32;GetTickCount")), "LoadLibrary",
       "Die Bibliothek\r\nkernel32\r\nkonnte nicht geladen werden"},
      {Trace(Call(missing + ";f")), "LoadLibrary",
       "Die Bibliothek\r\n" + missing + "\r\nkonnte nicht geladen werden"},
      {Trace(Call("kaputt.so;f")), "LoadLibrary",
       "Die Bibliothek\r\n" + harness_.Folder() + "kaputt.so\r\nkonnte nicht geladen werden"},
      {Trace(Call("libc.so.6;keine_funktion;1")), "GetProcAddress",
       "Funktion keine_funktion in libc.so.6 nicht gefunden"},
      {Assign("SYSTEM.DLLSIGNATUR(leer)", "libc.so.6;abs"), "Fehler DLL-Aufruf in Zeile ",
       "Ung\xC3\xBCltige DLL-Signatur f\xC3\xBCr LEER"},
      {Trace("[Qz.SYSTEM.DLLAUFRUF(nix) 1]"), "Fehler DLL-Aufruf in Zeile ",
       "DLL-Signatur nix nicht definiert"},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.line);
    harness_.SetAnswers({"Ignorieren", "OK"});
    const ScriptRun run = RunTraced({c.line});
    ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
    EXPECT_EQ(run.dialogs[0].title.rfind(c.title, 0), 0u) << run.dialogs[0].title;
    EXPECT_EQ(run.dialogs[0].text.rfind(c.text, 0), 0u) << run.dialogs[0].text;
    EXPECT_EQ(run.dialogs[1].title, "Beenden");
  }
}

}  // namespace
}  // namespace qz::test
