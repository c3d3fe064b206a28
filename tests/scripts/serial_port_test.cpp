// The serial port command in real runs against a pseudo-terminal that plays the
// device on COM9: what is sent, the replies of each mode, the time limit, the
// modem escape's guard times, the setting a kept port holds, reopening, and the
// ports that cannot be opened.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/pty_device.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/temp_tree.h"

namespace qz::test {
namespace {

using Clock = std::chrono::steady_clock;

// A serial port line: the command and its options.
std::string Com(std::initializer_list<std::string> options) { return Line("46", options); }

class SerialPortRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!device_.Ready()) GTEST_SKIP() << "no pseudo-terminals";
    harness_.SetEnvironment("QUAZOR_COM9", device_.Path());
    device_.Record();
  }
  // Runs the lines, then shows the trace; gives the trace.
  std::string RunTrace(std::vector<std::string> lines) {
    lines.push_back(ShowTraceAndEnd());
    run_ = harness_.RunLines(lines);
    return ShownTrace(run_);
  }
  speed_t Speed() const {
    const termios state = device_.LineState();
    return cfgetospeed(&state);
  }

  PtyDevice device_;
  ScriptHarness harness_;
  ScriptRun run_;
};

TEST_F(SerialPortRun, SendsWithLineBreakAndReadsTheLine) {
  device_.Send("OK\r\nnext");
  EXPECT_EQ(RunTrace({Com({"=v", "C9", "B19200;E;7;2", "TATZ", "R", "E", "O5"}), Trace("[v]")}),
            "OK;");
  EXPECT_EQ(device_.Sent(), "ATZ\r\n");
  EXPECT_EQ(Speed(), static_cast<speed_t>(B19200));
  EXPECT_NE(device_.LineState().c_cflag & CSTOPB, 0u);
}

struct ReplyCase {
  const char* what;
  std::vector<std::string> options;
  std::string trace;
};

class SerialReplies : public SerialPortRun, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(SerialReplies, EndAsTheModeSays) {
  device_.Send("OK\r\n");
  std::vector<std::string> options = {"=v", "C9", "O3"};
  options.insert(options.end(), GetParam().options.begin(), GetParam().options.end());
  std::string line = Line("46");
  for (const std::string& option : options) line += "\t" + option;
  EXPECT_EQ(RunTrace({Assign("v", "-"), line, Trace("[v]")}), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(Modes, SerialReplies,
                         ::testing::Values(ReplyCase{"Line", {"E"}, "OK;"},
                                           ReplyCase{"EndText", {"WOK"}, "OK;"},
                                           ReplyCase{"Count", {"A3"}, "OK\r;"},
                                           ReplyCase{"CountExpression", {"A1+1"}, "OK;"},
                                           // The last of E, W and A wins.
                                           ReplyCase{"CountThenLine", {"A1", "E"}, "OK;"},
                                           ReplyCase{"LineThenCount", {"E", "A1"}, "O;"},
                                           ReplyCase{"NoReplyLeavesTheVariable", {}, "-;"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SerialPortRun, SilentDeviceGivesNothingAfterTheTimeLimit) {
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(RunTrace({Assign("v", "alt"), Com({"=v", "C9", "E", "O2"}), Trace("[v]")}), ";");
  EXPECT_GE(Clock::now() - start, std::chrono::seconds(2));
}

TEST_F(SerialPortRun, ModemEscapeHasItsGuardTimes) {
  const Clock::time_point start = Clock::now();
  RunTrace({Com({"C9", "M", "TATH", "R"})});
  EXPECT_GE(Clock::now() - start, std::chrono::seconds(2));
  const std::vector<PtyDevice::Received> sent = device_.SentBytes();
  ASSERT_EQ(device_.Sent(), "+++ATH\r\n");
  EXPECT_GE(sent[3].at - sent[2].at, std::chrono::milliseconds(950)) << "silence after the escape";
}

TEST_F(SerialPortRun, KeptPortKeepsItsFirstSetting) {
  RunTrace({Com({"C9", "B19200", "K", "Ta"}), Com({"C9", "B4800", "Tb", "K"}),
            Com({"C9", "B2400", "Tc"})});
  EXPECT_EQ(device_.Sent(), "abc");
  EXPECT_EQ(Speed(), static_cast<speed_t>(B19200));
}

TEST_F(SerialPortRun, ReopeningTakesTheLinesOwnSetting) {
  RunTrace({Com({"C9", "B19200", "K"}), Com({"C9", "L", "B4800", "Tx"})});
  EXPECT_EQ(Speed(), static_cast<speed_t>(B4800));
  // Without K the line closed the port: the next line opens it with its setting.
  RunTrace({Com({"C9", "B1200"}), Com({"C9", "B2400"})});
  EXPECT_EQ(Speed(), static_cast<speed_t>(B2400));
}

TEST_F(SerialPortRun, PortThatCannotBeOpened) {
  TempTree tree;
  harness_.SetEnvironment("QUAZOR_COM7", tree.Write("plain.txt", "x"));
  harness_.SetAnswers({"Ignorieren", "Ignorieren"});
  EXPECT_EQ(RunTrace({Assign("v", "alt"), Assign("w", "alt"), Com({"=v", "C7", "TATZ", "E"}),
                      Com({"=w", "C7", "TATZ"}), Trace("[v]"), Trace("[w]")}),
            ";alt;");
  ASSERT_GE(run_.dialogs.size(), 2u);
  EXPECT_EQ(run_.dialogs[0].title, "Fehler");
  EXPECT_EQ(run_.dialogs[0].text,
            "Fehler beim \xC3\x96"
            "ffnen vom COM7:");
  EXPECT_EQ(run_.dialogs[0].buttons, "Abbrechen|Wiederholen|Ignorieren");
}

// Bad values end as sound lines: no crash, no hang, and the run goes on. The
// first line keeps the port open, so the second reads the rest of what came.
TEST_F(SerialPortRun, BadValuesDoNoHarm) {
  device_.Send("12\r\n34\r\n");
  EXPECT_EQ(RunTrace({Com({"=v", "C9", "Babc", "A-5", "O-1", "K"}), Trace("[v]"),
                      Com({"=v", "C9", "B;;;", "E", "O1"}), Trace("[v]"),
                      Com({"=v", "C9", "B0,Q,12,7", "E", "O1"}), Trace("[v]")}),
            "12;34;;");
}

// A count beyond the 16-bit range fails the line with an overflow before the
// port opens: the run-time box names the line, nothing is sent or read, the
// variable stays, and after "Ignorieren" the run goes on.
TEST_F(SerialPortRun, CountBeyondRangeShowsTheOverflowAndFailsTheLine) {
  std::string sent;
  for (const char* count : {"A32768", "A40000", "A70000", "A1e9", "A-32769"}) {
    device_.Send("OK\r\n");
    harness_.SetAnswers({"Ignorieren"});
    // The reply is still waiting for the next line, which reads it.
    EXPECT_EQ(RunTrace({Assign("v", "alt"), Com({"=v", "C9", "TGO", count, "O10"}), Trace("[v]"),
                        Com({"=v", "C9", "A4", "TATZ", "O5"}), Trace("[v]")}),
              "alt;OK\r\n;")
        << count;
    sent += "ATZ";
    EXPECT_EQ(device_.Sent(), sent) << count;
    ASSERT_EQ(run_.dialogs.size(), 2u) << count << run_.err;
    EXPECT_EQ(run_.dialogs[0].title, "Fehler COM-Port in Zeile 2") << count;
    EXPECT_EQ(run_.dialogs[0].text,
              "Ung\u00FCltige Angabe f\u00FCr die serielle Schnittstelle\r\n\u00DCberlauf")
        << count;
    EXPECT_EQ(run_.dialogs[0].buttons, "Abbrechen|Wiederholen|Ignorieren");
  }
}

// "Abbrechen" in that box ends the program there.
TEST_F(SerialPortRun, AbortInTheOverflowBoxEndsTheProgram) {
  harness_.SetAnswers({"Abbrechen"});
  run_ = harness_.RunLines({Com({"=v", "C9", "A70000"}), ExitCode("5"), ShowTraceAndEnd()});
  ASSERT_EQ(run_.dialogs.size(), 1u) << run_.err;
  EXPECT_EQ(run_.dialogs[0].title, "Fehler COM-Port in Zeile 1");
  EXPECT_NE(run_.exitCode, 5);
}

TEST_F(SerialPortRun, LongReplyWithoutLineEndEndsAtTheTimeLimit) {
  std::thread sender([this] { device_.Send(std::string(1 << 20, 'x')); });
  EXPECT_EQ(RunTrace({Com({"=v", "C9", "E", "O3"}), Trace("[v]")}), ";");
  sender.join();
}

}  // namespace
}  // namespace qz::test
