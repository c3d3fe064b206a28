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

#include "support/planted_code.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

// What a reference gives in the trace.
struct DllTraceCase {
  std::string reference;
  std::string value;
};

class DllCallScripts : public ::testing::Test {
 protected:
  DllCallScripts() { PlantCodeFile(QUAZOR_DLL_FIXTURE, harness_.Folder() + "libfixture.so"); }

  // Runs the lines, then shows the trace; the boxes of the run in order.
  ScriptRun RunTraced(std::vector<std::string> lines) {
    lines.push_back(ShowTraceAndEnd());
    return harness_.RunLines(lines);
  }
  // The trace of a script that traces each reference, in order.
  std::string TraceOf(const std::vector<DllTraceCase>& cases, std::string& expected) {
    std::vector<std::string> lines;
    expected.clear();
    for (const DllTraceCase& c : cases) {
      lines.push_back(Trace(c.reference));
      expected += c.value + ";";
    }
    return ShownTrace(RunTraced(lines));
  }

  ScriptHarness harness_;
};

std::string DllCallRef(const std::string& callText) {
  return "[Qz.SYSTEM.DLLAUFRUF " + callText + "]";
}

std::string DllTestHostName() {
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

TEST_F(DllCallScripts, DirectCallsGiveTheFunctionsResult) {
  const std::vector<DllTraceCase> cases = {
      {DllCallRef("libc.so.6;abs;-7"), "7"},
      {DllCallRef("libc.so.6;abs;-5%"), "5"},
      {DllCallRef("libc.so.6;abs;2.5"), "2"},
      {DllCallRef("libc.so.6;abs;3.5"), "4"},
      {DllCallRef("libfixture.so;dll_fixture_echo;200!"), "200"},
      {DllCallRef("libfixture.so;dll_fixture_echo;300!"), ""},
      {DllCallRef("libfixture.so;dll_fixture_echo;70000%"), ""},
      {DllCallRef("libc.so.6;abs;1e12"), ""},
      {DllCallRef("libc.so.6;abs;-9&"), "9"},
      {DllCallRef("libc.so.6;strlen;\"abc;def\""), "7"},
      {DllCallRef("libc.so.6;strlen;0$"), "0"},
      {DllCallRef("libc.so.6;strlen;\"abc"), "2"},
      {DllCallRef("libfixture.so;dll_fixture_order3;1;2;3"), "123"},
      {DllCallRef("libfixture.so;dll_fixture_echo;-5%"), "-5"},
      {DllCallRef("libm.so.6;fegetround"), "0"},
      {DllCallRef(""), ""},
      {DllCallRef("libc.so.6"), ""},
      {"[Qz.SYSTEM.DOTNETINSTALLIERT]", "0"},
      {"[Qz.SYSTEM.DLLFREIGEBEN libnie.so]", ""},
      {"[Qz.SYSTEM.DLLFREIGEBEN libm.so.6]", ""},
      {DllCallRef("libm.so.6;fesetround;0"), "0"},
  };
  std::string expected;
  EXPECT_EQ(TraceOf(cases, expected), expected);
}

// Freeing a library by name, in either form, keeps the name's case: the library
// starts over when it is called again.
TEST_F(DllCallScripts, AFreedLibraryStartsOverWhenCalledAgain) {
  const std::vector<DllTraceCase> cases = {
      {DllCallRef("libfixture.so;dll_fixture_count"), "1"},
      {DllCallRef("libfixture.so;dll_fixture_count"), "2"},
      {"[Qz.SYSTEM.DLLFREIGEBEN(libfixture.so)]", ""},
      {DllCallRef("libfixture.so;dll_fixture_count"), "1"},
      {DllCallRef("libfixture.so;dll_fixture_count"), "2"},
      {"[Qz.SYSTEM.DLLFREIGEBEN libfixture.so]", ""},
      {DllCallRef("libfixture.so;dll_fixture_count"), "1"},
  };
  std::string expected;
  EXPECT_EQ(TraceOf(cases, expected), expected);
}

TEST_F(DllCallScripts, ResultsAreWrittenIntoTheScriptsVariables) {
  const ScriptRun run = RunTraced({
      Assign("r", DllCallRef("libc.so.6;gethostname;H=256$;256")),
      Trace("[r]"),
      Trace("[H]"),
      Assign("r", DllCallRef("libc.so.6;time;Zeit=0")),
      Trace("[WENN [r]=[Zeit];gleich;anders]"),
      Trace("[WENN [Zeit]>1700000000;spät;früh]"),
      Assign("r", DllCallRef("libfixture.so;dll_fixture_write_long;P=0")),
      Trace("[r]"),
      Trace("[P]"),
      Assign("r", DllCallRef("libfixture.so;dll_fixture_fill;B=10$;10")),
      Trace("[B]"),
      Assign("r", DllCallRef("libfixture.so;dll_fixture_upper;S=\"Grüße\"")),
      Trace("[S]"),
  });
  EXPECT_EQ(ShownTrace(run), "0;" + DllTestHostName() + ";gleich;spät;8;7;Hallo;GRüßE;") << run.err;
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

// The box of a failed step: its title and text (only its start where the rest
// is the log's rendering of a NUL); the answer "Ignorieren" goes on.
struct DllBoxCase {
  std::string line;
  std::string title;
  std::string text;
  bool wholeText = true;
};

TEST_F(DllCallScripts, FailuresShowTheirMessages) {
  std::ofstream(harness_.Folder() + "kaputt.so") << "keine Bibliothek";
  const std::string missing = harness_.Folder() + "fehlt/libweg.so";
  const std::vector<DllBoxCase> cases = {
      {Trace(DllCallRef("kernel32;GetTickCount")), "LoadLibrary",
       "Die Bibliothek\r\nkernel32\r\nkonnte nicht geladen werden"},
      {Trace(DllCallRef(missing + ";f")), "LoadLibrary",
       "Die Bibliothek\r\n" + missing + "\r\nkonnte nicht geladen werden"},
      {Trace(DllCallRef("kaputt.so;f")), "LoadLibrary",
       "Die Bibliothek\r\n" + harness_.Folder() + "kaputt.so\r\nkonnte nicht geladen werden"},
      // A NUL would cut the name to that of another library.
      {Trace(DllCallRef("libc.so.6[ASCII 0]zz;abs;-7")), "LoadLibrary",
       "Die Bibliothek\r\nlibc.so.6", false},
      {Trace(DllCallRef("libc.so.6;keine_funktion;1")), "GetProcAddress",
       "Funktion keine_funktion in libc.so.6 nicht gefunden"},
      {Assign("SYSTEM.DLLSIGNATUR(leer)", "libc.so.6;abs"), "Fehler DLL-Aufruf in Zeile 1",
       "Ung\xC3\xBCltige DLL-Signatur f\xC3\xBCr LEER\r\n"},
      {Trace("[Qz.SYSTEM.DLLAUFRUF(nix) 1]"), "Fehler DLL-Aufruf in Zeile 1",
       "DLL-Signatur nix nicht definiert\r\n"},
  };
  for (const DllBoxCase& c : cases) {
    SCOPED_TRACE(c.line);
    harness_.SetAnswers({"Ignorieren", "OK"});
    const ScriptRun run = RunTraced({c.line});
    ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
    EXPECT_EQ(run.dialogs[0].title, c.title);
    const std::string& text = run.dialogs[0].text;
    EXPECT_EQ(c.wholeText ? text : text.substr(0, c.text.size()), c.text);
    EXPECT_EQ(run.dialogs[1].title, "Beenden");
  }
}

// The answer to the LoadLibrary box is acted on: Abort ends the program, Retry
// runs the line again, Ignore goes on.
TEST_F(DllCallScripts, TheLoadLibraryBoxsAnswerIsActedOn) {
  struct AnswerCase {
    std::vector<std::string> answers;
    std::vector<std::string> titles;
  };
  const std::vector<AnswerCase> cases = {
      {{"Abbrechen"}, {"LoadLibrary"}},
      {{"Wiederholen", "Ignorieren", "OK"}, {"LoadLibrary", "LoadLibrary", "Beenden"}},
      {{"Ignorieren", "OK"}, {"LoadLibrary", "Beenden"}},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.answers.front());
    harness_.SetAnswers(c.answers);
    const ScriptRun run = RunTraced({Trace(DllCallRef("kernel32;GetTickCount"))});
    std::vector<std::string> titles;
    for (const DialogEntry& box : run.dialogs) titles.push_back(box.title);
    EXPECT_EQ(titles, c.titles) << run.err;
  }
}

// A library beside the script is found however the command line names the
// script: by a path relative to the starting folder (the script's folder then
// becomes the current one), through "." and "..", or in a folder with a blank.
TEST_F(DllCallScripts, ALibraryBesideAScriptNamedByARelativePathIsFound) {
  struct PathCase {
    std::string folder;      // the script's folder, below the starting folder
    std::string scriptPath;  // as the command line names it
  };
  const std::vector<PathCase> cases = {
      {"sub", "sub/t.QZ4"},
      {"sub", "sub/t"},
      {"sub", "./x/../sub/t.QZ4"},
      {"a/b", "a/b/t.QZ4"},
      {"mit blank", "mit blank/t.QZ4"},
  };
  std::filesystem::create_directory(harness_.Folder() + "x");
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.scriptPath);
    const std::string folder = harness_.Folder() + c.folder + "/";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(QUAZOR_DLL_FIXTURE, folder + "libgood.so",
                               std::filesystem::copy_options::overwrite_existing);
    harness_.WriteScript(
        c.folder + "/t.QZ4",
        {"^Test", "V81", Trace(DllCallRef("libgood.so;dll_fixture_echo;200!")), ShowTraceAndEnd()});
    const ScriptRun run = harness_.Run({c.scriptPath});
    ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
    EXPECT_EQ(run.dialogs[0].text, "200;");
  }
}

TEST(DllCallExample, ShowsTheProcessIdAndTheHostName) {
  ScriptHarness harness;
  const ScriptRun run =
      harness.Run({std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/dllcall.QZ4"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].title, "Aufruf aus libc");
  const std::string& text = run.dialogs[0].text;
  const std::string idLine = "Prozess-ID: ";
  const size_t lineEnd = text.find("\r\n");
  ASSERT_EQ(text.rfind(idLine, 0), 0u) << text;
  ASSERT_NE(lineEnd, std::string::npos) << text;
  const std::string pid = text.substr(idLine.size(), lineEnd - idLine.size());
  EXPECT_FALSE(pid.empty());
  EXPECT_EQ(pid.find_first_not_of("0123456789"), std::string::npos) << pid;
  EXPECT_EQ(text.substr(lineEnd + 2), "Rechnername: " + DllTestHostName());
}

}  // namespace
}  // namespace qz::test
