// Command 4 starting real programs: the small probe program this build makes
// (it prints its arguments one a line and exits, fails or is killed as its
// environment asks), /bin/echo, and stand-in launchers for the shell road put
// first in PATH. Arguments are compared byte for byte, output and exit codes as
// the script sees them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "support/run_fixture.h"
#include "system/processes/child_process.h"
#include "system/processes/output_capture.h"
#include "system/processes/program_start_state.h"
#include "system/processes/run_program_cmd.h"

namespace qz::test {
namespace {

// Sets an environment variable for one test (the started programs inherit it)
// and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProgramStart : public RunFixture {
 protected:
  ProgramStart() {
    qz::Run().gRunning = true;
    CurrentScript().AddLine();
    qz::Run().gCurLine = 1;
  }

  // Runs command 4 with options given as name + value ("W", "Pabc").
  void Start(const std::string& mainParameter, const std::vector<std::string>& options = {}) {
    clScriptLine line;
    line.Command = kRunProgramCommand;
    line.SetOption(" ", mainParameter);
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    RunProgramCmd(line);
  }
  std::string Var(const std::string& name) { return CurrentScript().Variables->GetVar(name); }
  static std::string Probe() { return ToScriptPath(QUAZOR_CHILD_PROBE); }
  // The probe's quoted path followed by parameters, as a main parameter.
  static std::string ProbeWith(const std::string& parameters) {
    return "\"" + Probe() + "\" " + parameters;
  }
  // A stand-in launcher in a folder of its own that PATH then names first: it
  // writes the number of its arguments and each argument on a line into a file
  // and exits with the code given.
  std::string FakeLauncher(const std::string& name, int exitCode) {
    const std::string folder = tree_.MakeDir("bin");
    const std::string log = tree_.Path(name + ".log");
    const std::string path = tree_.Write(
        "bin/" + name, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '" +
                           log + "'\nexit " + std::to_string(exitCode) + "\n");
    chmod(path.c_str(), 0700);
    return log;
  }
  ProgramStartState& State() { return ProgramStarts(); }
};

TEST_F(ProgramStart, TheDirectRoadPassesTheArgumentsAsWindowsProgramsSplitThem) {
  const std::string out = tree_.Path("args.txt");
  ScopedEnv target("QZ_PROBE_OUT", out);
  const struct {
    std::string parameters;
    std::string expected;  // UTF-8, one argument a line
  } cases[] = {
      {"a b  c", "a\nb\nc\n"},
      {"\"x y\" z", "x y\nz\n"},
      {"; | $(id) `id` & > < 'q r'", ";\n|\n$(id)\n`id`\n&\n>\n<\n'q\nr'\n"},
      {"\"a\\\"b\" c\\d", "a\"b\nc\\d\n"},
      {"a\\\\\"b c\"", "a\\b c\n"},
      {"\"\" x", "\nx\n"},
      {"\"say \"\"hi\"\"\"", "say \"hi\"\n"},
      {"\"\xC4 \xF6\"", "\xC3\x84 \xC3\xB6\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::remove(out.c_str());
    Start(ProbeWith(c.parameters), {"W"});
    EXPECT_EQ(ReadText(out), c.expected) << c.parameters;
    EXPECT_EQ(State().gLastExitCode, 0) << c.parameters;
    EXPECT_GT(State().gLastPid, 0);
  }
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ProgramStart, ParametersOfOptionPFollowTheWholeMainParameter) {
  const std::string out = tree_.Path("args.txt");
  ScopedEnv target("QZ_PROBE_OUT", out);
  const std::string folder = tree_.MakeDir("mit Leerzeichen");
  const std::string copy = folder + "/probe";
  std::filesystem::copy_file(QUAZOR_CHILD_PROBE, copy);
  chmod(copy.c_str(), 0700);

  Start(ToScriptPath(copy), {"W", "P-a \"b c\""});
  EXPECT_EQ(ReadText(out), "-a\nb c\n");
  Start(ToScriptPath(copy), {"W", "Pzwei", "Pdrei"});
  EXPECT_EQ(ReadText(out), "drei\n");
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ProgramStart, WaitingStoresTheExitCodeOrTheSignal) {
  const struct {
    const char* variable;
    const char* value;
    int32_t exitCode;
  } cases[] = {{"QZ_PROBE_EXIT", "3", 3},
               {"QZ_PROBE_EXIT", "0", 0},
               {"QZ_PROBE_SIGNAL", "9", 128 + 9},
               {"QZ_PROBE_SIGNAL", "15", 128 + 15}};
  for (const auto& c : cases) {
    ScopedEnv setting(c.variable, c.value);
    ScopedEnv quiet("QZ_PROBE_OUT", "/dev/null");
    State().gLastExitCode = -1;
    Start(ProbeWith("x"), {"W"});
    EXPECT_EQ(State().gLastExitCode, c.exitCode) << c.variable << "=" << c.value;
  }
}

TEST_F(ProgramStart, WithoutWaitTheExitCodeStaysAndTheChildIsReaped) {
  ScopedEnv quiet("QZ_PROBE_OUT", "/dev/null");
  ScopedEnv exitCode("QZ_PROBE_EXIT", "3");
  State().gLastExitCode = 17;
  Start(ProbeWith(""));
  const pid_t pid = State().gLastPid;
  ASSERT_GT(pid, 0);
  EXPECT_EQ(State().gLastExitCode, 17);
  for (int i = 0; i < 500 && ReapFinishedChildren() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(ReapFinishedChildren(), 0u);
  EXPECT_NE(kill(pid, 0), 0) << "the probe is still there (a zombie)";
}

TEST_F(ProgramStart, AStopRequestEndsTheWaitWith259) {
  ScopedEnv quiet("QZ_PROBE_OUT", "/dev/null");
  ScopedEnv hold("QZ_PROBE_HOLD", "1");
  QTimer::singleShot(200, [] { qz::Run().gStop = true; });
  Start(ProbeWith(""), {"W"});
  EXPECT_EQ(State().gLastExitCode, kStillActive);
  ASSERT_GT(State().gLastPid, 0);
  kill(State().gLastPid, SIGKILL);
}

TEST_F(ProgramStart, TheCaptureRoadMergesOutputAndErrors) {
  ScopedEnv errors("QZ_PROBE_STDERR", "Fehler\r\r\nZeile \xC3\xA4\r\n");
  Start(ProbeWith("eins \"zwei drei\" $(id);`x`"), {"Eausgabe"});
  EXPECT_EQ(Var("ausgabe"), "eins\r\nzwei drei\r\n$(id);`x`\r\nFehler\r\nZeile \xE4\r\n");
  EXPECT_GT(State().gLastPid, 0);
  EXPECT_TRUE(Dialogs().empty());

  Start("/bin/echo Hallo  Welt", {"Eausgabe"});
  EXPECT_EQ(Var("ausgabe"), "Hallo Welt\r\n");
}

TEST_F(ProgramStart, TheCaptureReadsLargeOutputCompletely) {
  ScopedEnv bytes("QZ_PROBE_BYTES", "10485760");
  Start(ProbeWith(""), {"Eausgabe"});
  const std::string output = Var("ausgabe");
  ASSERT_EQ(output.size(), 10485760u);
  size_t wrong = 0;
  for (size_t i = 0; i < output.size(); ++i) wrong += output[i] != static_cast<char>('0' + i % 10);
  EXPECT_EQ(wrong, 0u);
}

TEST_F(ProgramStart, ACaptureOfOutputThatNeverEndsEndsOnAStopRequest) {
  ScopedEnv hold("QZ_PROBE_HOLD", "1");
  QTimer::singleShot(200, [] { qz::Run().gStop = true; });
  Start(ProbeWith("\"bis hier\""), {"Eausgabe"});
  EXPECT_EQ(Var("ausgabe"), "bis hier\r\n");
  ASSERT_GT(State().gLastPid, 0);
  kill(State().gLastPid, SIGKILL);
}

TEST_F(ProgramStart, TheCaptureReportsAFailedStartInTheVariable) {
  Start(tree_.Path("fehlt"), {"Eausgabe"});
  EXPECT_EQ(Var("ausgabe"), kCaptureStartFailed);
  EXPECT_TRUE(Dialogs().empty());
  EXPECT_THROW(RunCaptureOutput("/bin/echo", false, false, true), ScriptFault);
}

TEST_F(ProgramStart, TheWorkingFolderIsCurrentOnlyDuringTheStart) {
  const std::string before = CurrentFolder();
  const std::string folder = tree_.MakeDir("arbeit");
  ScopedEnv cwd("QZ_PROBE_CWD", "1");
  Start(ProbeWith(""), {"Eausgabe", "R" + ToScriptPath(folder)});
  EXPECT_EQ(Var("ausgabe"), ToScriptPath(std::filesystem::canonical(folder).string()) + "\r\n");
  EXPECT_EQ(CurrentFolder(), before);
}

TEST_F(ProgramStart, AProgramThatDoesNotExistIsAScriptError) {
  const std::string missing = ToScriptPath(tree_.Path("gibt es nicht"));
  Answer({"Wiederholen", "Ignorieren"});
  State().gLastPid = 55;
  qz::Run().gCurLine = 1;
  Start("\"" + missing + "\" -x");
  EXPECT_EQ(State().gLastPid, 0);
  EXPECT_EQ(qz::Run().gCurLine, 0) << "Retry runs the line again";
  Start("\"" + missing + "\" -x");
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "Fehler bei der Ausf\xC3\xBChrung");
  EXPECT_EQ(boxes[0].text, AnsiToUtf8("\"" + missing + "\" -x"));
}

TEST_F(ProgramStart, ADocumentStartsTheProgramThatOpensItsType) {
  const std::string out = tree_.Path("args.txt");
  ScopedEnv target("QZ_PROBE_OUT", out);
  tree_.Write("data/applications/qz-viewer.desktop",
              "[Desktop Entry]\nType=Application\nName=Probe\nExec=" +
                  std::string(QUAZOR_CHILD_PROBE) + " %f\n");
  tree_.Write("config/mimeapps.list", "[Default Applications]\ntext/plain=qz-viewer.desktop\n");
  ScopedEnv data("XDG_DATA_HOME", tree_.Path("data"));
  ScopedEnv config("XDG_CONFIG_HOME", tree_.Path("config"));
  ScopedEnv configs("XDG_CONFIG_DIRS", tree_.Path("leer"));
  const std::string document = tree_.Write("brief.txt", "Hallo");

  Start("\"" + ToScriptPath(document) + "\" -x", {"W"});
  EXPECT_EQ(ReadText(out), document + "\n-x\n");
  EXPECT_GT(State().gLastPid, 0);
  EXPECT_TRUE(Dialogs().empty());

  // A file that cannot run and that no program opens.
  Answer({"Ignorieren"});
  Start(ToScriptPath(tree_.Write("daten.qzunbekannt", std::string("\x01\x02\x00", 3))), {"W"});
  EXPECT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(State().gLastPid, 0);
}

TEST_F(ProgramStart, AnEmptyMainParameterStartsNothing) {
  Answer({"Ignorieren"});
  Start("   ");
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Fehler bei Ausf\xC3\xBChrung in Zeile 1");
  EXPECT_NE(boxes[0].text.find("Keine Datei angegeben"), std::string::npos);
}

TEST_F(ProgramStart, TheShellRoadHandsTheDocumentToTheLauncherAsOneArgument) {
  const std::string openLog = FakeLauncher("xdg-open", 0);
  const std::string printLog = FakeLauncher("lp", 0);
  ScopedEnv path("PATH", tree_.Path("bin"));
  const std::string document = tree_.Write("a b;$(id)`x`.txt", "Text");

  Start("\"" + ToScriptPath(document) + "\" -ignoriert", {"D"});
  EXPECT_EQ(ReadText(openLog), "1\n" + document + "\n");
  EXPECT_GT(State().gLastPid, 0);

  Start(ToScriptPath(document), {"BPrint", "P-x"});
  EXPECT_EQ(ReadText(printLog), "1\n" + document + "\n");

  Start("https://example.org/?a=1&b=2", {"Bopen", "W"});
  EXPECT_EQ(ReadText(openLog), "1\nhttps://example.org/?a=1&b=2\n");

  Start(ToScriptPath(document), {"D", "Eausgabe"});
  EXPECT_EQ(Var("ausgabe"), "") << "the shell road wins over the capture";
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ProgramStart, AFailingLauncherIsReportedLikeAFailingStart) {
  const std::string document = ToScriptPath(tree_.Write("brief.txt", "Text"));
  const struct {
    const char* why;
    int launcherExit;  // -1: no launcher at all
    std::string verb;
  } cases[] = {{"no handler", 3, "Bopen"},
               {"missing launcher", -1, "D"},
               {"a verb Linux lacks", 0, "Bedit"}};
  for (const auto& c : cases) {
    FreshRuntime();
    qz::Run().gRunning = true;
    tree_.MakeDir("bin");
    std::filesystem::remove(tree_.Path("bin/xdg-open"));
    if (c.launcherExit >= 0) FakeLauncher("xdg-open", c.launcherExit);
    ScopedEnv path("PATH", tree_.Path("bin"));
    Answer({"Ignorieren"});
    State().gLastPid = 55;
    Start("\"" + document + "\"", {c.verb});
    EXPECT_EQ(State().gLastPid, 0) << c.why;
    const std::vector<DialogEntry> boxes = Dialogs();
    ASSERT_EQ(boxes.size(), 1u) << c.why;
    EXPECT_EQ(boxes[0].title, "Fehler bei der Ausf\xC3\xBChrung") << c.why;
    EXPECT_EQ(boxes[0].text, AnsiToUtf8(document)) << c.why;
  }
}

}  // namespace
}  // namespace qz::test
