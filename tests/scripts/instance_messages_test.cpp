// Messages between two real run-time processes that share a test-local runtime
// folder: the inter-instance message, the DDE verbs between a source and a
// client, registered message numbers and WINMESSAGE to the service window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QSysInfo>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/bound_socket.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

std::string PeerWait(const std::string& option) { return Line("31", {option}); }
// The DDE command on the server's application and topic, then the given options.
std::string DdeLine(const std::string& main, std::initializer_list<std::string> options) {
  std::string line = Line("48", {" " + main, "Xquazor", "TZaehler"});
  for (const std::string& option : options) line += "\t" + option;
  return line;
}
std::string ShowBox(const std::string& text) { return Line("3", {" " + text, "TSpur"}); }

// Two harnesses (each its own folder and dialog log) whose runs share one
// runtime folder, so they find each other's sockets.
class TwoInstances : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_ = server_.Folder() + "runtime";
    socketFolder_ = runtime_ + "/quazor";
    fs::create_directories(runtime_);
    chmod(runtime_.c_str(), 0700);
    for (ScriptHarness* harness : {&server_, &client_}) {
      harness->SetEnvironment("XDG_RUNTIME_DIR", runtime_);
    }
  }

  // Starts the server script in the background and waits until its socket is there.
  std::unique_ptr<QProcess> StartServer(const std::vector<std::string>& lines) {
    return StartServerOf(server_, lines);
  }
  std::unique_ptr<QProcess> StartServerOf(ScriptHarness& harness,
                                          const std::vector<std::string>& lines) {
    std::vector<std::string> script = {"^Test", "V81"};
    script.insert(script.end(), lines.begin(), lines.end());
    harness.WriteScript("server.QZ4", script);
    std::unique_ptr<QProcess> process = harness.StartOnDisplay({"server.QZ4"});
    const std::string socket = SocketOf(*process);
    for (int i = 0; i < 200 && !fs::exists(socket); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_TRUE(fs::exists(socket)) << socket;
    return process;
  }
  std::string SocketOf(const QProcess& process) const {
    return socketFolder_ + "/" + std::to_string(process.processId());
  }

  // A socket in the instance folder, named by a live process (this one unless
  // given), that takes connections and never reads them; closed with the
  // returned descriptor.
  int HungSocket(pid_t name = getpid()) {
    const std::string path = runtime_ + "/quazor/" + std::to_string(name);
    fs::create_directories(runtime_ + "/quazor");
    chmod((runtime_ + "/quazor").c_str(), 0700);
    const int hung = qz::test::BoundSocket(path);
    EXPECT_GE(hung, 0) << path;
    EXPECT_EQ(listen(hung, 8), 0);
    return hung;
  }

  // A bound socket in the instance folder named by a process that has ended.
  std::string StaleSocket() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const std::string path = runtime_ + "/quazor/" + std::to_string(child);
    const int fd = qz::test::BoundSocket(path);
    EXPECT_GE(fd, 0) << path;
    close(fd);
    EXPECT_TRUE(fs::exists(path));
    return path;
  }

  std::string runtime_;
  std::string socketFolder_;  // where the servers' sockets are looked for
  ScriptHarness server_;
  ScriptHarness client_;
};

TEST_F(TwoInstances, AnInstanceMessageReachesTheOtherAndNotTheSender) {
  const std::vector<std::string> receive = {
      Label("ExterneMeldungEmpfangen"),
      Trace("got [ExterneMeldung]"),
      ShowTraceAndEnd(),
  };
  std::vector<std::string> serverLines = {PeerWait("P20"), End()};
  serverLines.insert(serverLines.end(), receive.begin(), receive.end());
  std::unique_ptr<QProcess> server = StartServer(serverLines);
  // A socket left by a process that is gone is cleaned away on the way.
  const std::string stale = StaleSocket();
  // Values that are no 32-bit number send nothing: the first message that
  // arrives ends the server.
  std::vector<std::string> clientLines = {Assign("EXTERNEMELDUNG", "abc"),
                                          Assign("EXTERNEMELDUNGP", "3e10"),
                                          Assign("EXTERNEMELDUNG", "7"),
                                          PeerWait("P0.5"),
                                          Trace("sent"),
                                          ShowTraceAndEnd()};
  clientLines.insert(clientLines.end(), receive.begin(), receive.end());
  const ScriptRun client = client_.RunLines(clientLines);
  const ScriptRun served = server_.Finish(*server);
  EXPECT_EQ(ShownTrace(client), "sent;") << client.err;
  EXPECT_EQ(ShownTrace(served), "got 7;") << served.err;
  EXPECT_FALSE(fs::exists(stale));
}

// A peer that takes the message but never answers holds the sender only for a
// bounded time; the posted form does not wait for it at all.
TEST_F(TwoInstances, APostedMessageArrivesAndAHungPeerDoesNotHoldTheSender) {
  const int hung = HungSocket();
  std::unique_ptr<QProcess> server = StartServer({
      PeerWait("P30"),
      End(),
      Label("ExterneMeldungEmpfangen"),
      Trace("got [ExterneMeldung]"),
      ShowTraceAndEnd(),
  });
  const auto started = std::chrono::steady_clock::now();
  const ScriptRun client = client_.RunLines({
      Assign("EXTERNEMELDUNGP", "12"),
      // The receiver defers its label: a second message before it ran would
      // overwrite the first.
      PeerWait("P0.5"),
      Assign("EXTERNEMELDUNG", "13"),
      Trace("sent"),
      ShowTraceAndEnd(),
  });
  const auto took = std::chrono::steady_clock::now() - started;
  close(hung);
  const ScriptRun served = server_.Finish(*server);
  EXPECT_EQ(ShownTrace(client), "sent;") << client.err;
  EXPECT_EQ(ShownTrace(served), "got 12;") << served.err;
  // Bounded, not fast: the run may take a while on a busy machine.
  EXPECT_LT(took, std::chrono::seconds(30));
}

TEST_F(TwoInstances, EveryDdeVerbReachesTheSourceAndBeendenEndsIt) {
  std::unique_ptr<QProcess> server = StartServer({
      Assign("DDENAME", "Zaehler"),
      Assign("n", "5"),
      PeerWait("P30"),
      End(),
      Label("DDE_Befehl"),
      Trace("befehl [DDE]"),
      Return(),
      Label("DDE_Text"),
      Trace("text [DDE]"),
      Return(),
      Label("DDE_Ende"),
      Trace("ende"),
      Return(),
      Label("Zeigen"),
      ShowBox("[t]"),
      Return(),
  });
  const ScriptRun client = client_.RunLines({
      DdeLine("Befehl eins", {"E"}),
      DdeLine("variable n", {"E", "IL_DDE", "R"}),
      Trace("[DDE]"),
      DdeLine("VARIABLE Qz.SYSTEM.PROZESSID", {"E", "IL_DDE", "R"}),
      Trace("[DDE]"),
      DdeLine("hallo", {"IL_DDE", "P"}),
      DdeLine("AUFRUF Zeigen", {"E"}),
      DdeLine("BEENDEN", {"E"}),
      ShowTraceAndEnd(),
  });
  const ScriptRun served = server_.Finish(*server);
  EXPECT_EQ(ShownTrace(client), "5;;") << client.err;
  // A run in which nothing failed says nothing on stderr, the peer's end included.
  EXPECT_EQ(client.err, "");
  EXPECT_EQ(served.err, "");
  ASSERT_EQ(served.dialogs.size(), 1u) << served.err;
  EXPECT_EQ(served.dialogs[0].title, "Spur");
  EXPECT_EQ(served.dialogs[0].text, "befehl Befehl eins;ende;ende;ende;text hallo;ende;");
  EXPECT_NE(served.exitCode, -1);
}

TEST_F(TwoInstances, ALinkToNoSourceReportsTheDdeError) {
  const ScriptRun client = client_.RunLines({
      DdeLine("Befehl", {"E"}),
      Trace("weiter"),
      ShowTraceAndEnd(),
  });
  ASSERT_GE(client.dialogs.size(), 1u) << client.err;
  EXPECT_NE(client.dialogs[0].text.find("DDE-Fehler"), std::string::npos) << client.dialogs[0].text;
}

TEST_F(TwoInstances, RegisteredNumbersAgreeAndABroadcastOfOneReachesTheOther) {
  const std::string registered = "[Qz.SYSTEM.MESSAGEANMELDEN Zaehlerstand]";
  std::unique_ptr<QProcess> server = StartServer({
      Calculate("m", registered),
      Trace("[m]"),
      PeerWait("P20"),
      End(),
      // The table of this test's runtime folder is new: the name gets one of its
      // first numbers (the run time registers its own name too); the trace tells
      // which message came.
      Label("Message_Empfang_49152"),
      Label("Message_Empfang_49153"),
      Label("Message_Empfang_49154"),
      Trace("[Qz.MESSAGE.NUMMER] [Qz.MESSAGE.WPARAM] [Qz.MESSAGE.LPARAM]"),
      ShowTraceAndEnd(),
  });
  const ScriptRun client = client_.RunLines({
      Trace(registered),
      Assign("WINMESSAGE", "0;" + registered + ";5;6"),
      PeerWait("P0.5"),
      ShowTraceAndEnd(),
  });
  const ScriptRun served = server_.Finish(*server);
  const std::string number = ShownTrace(client);
  ASSERT_FALSE(number.empty()) << client.err;
  EXPECT_GE(std::stol(number), 0xC000);
  EXPECT_EQ(ShownTrace(served), number + number.substr(0, number.size() - 1) + " 5 6;")
      << served.err;
}

// A text sent to a registered number reaches the other instance's label as text.
TEST_F(TwoInstances, AQuotedTextReachesTheOtherInstancesLabel) {
  const std::string registered = "[Qz.SYSTEM.MESSAGEANMELDEN Zaehlertext]";
  std::unique_ptr<QProcess> server = StartServer({
      Calculate("m", registered),
      PeerWait("P30"),
      End(),
      // The first numbers of this test's new table (see above).
      Label("Message_Empfang_49152"),
      Label("Message_Empfang_49153"),
      Label("Message_Empfang_49154"),
      Trace("[Qz.MESSAGE.WPARAM] [Qz.MESSAGE.LPARAM]"),
      ShowTraceAndEnd(),
  });
  const ScriptRun client = client_.RunLines({
      Assign("WINMESSAGE", "0;" + registered + ";5;\"Gr\u00FC\u00DFe; an alle\""),
      PeerWait("P0.5"),
      Trace("gesendet"),
      ShowTraceAndEnd(),
  });
  const ScriptRun served = server_.Finish(*server);
  EXPECT_EQ(ShownTrace(client), "gesendet;") << client.err;
  EXPECT_EQ(ShownTrace(served), "5 Gr\u00FC\u00DFe; an alle;") << served.err;
  EXPECT_EQ(client.err, "");
}

// Peers that take the link and never answer (a program stopped with Ctrl-Z, a
// socket that is never read) are passed over by each DDE command after a short
// wait; the source behind them serves. The socket a killed program left is gone
// once the next program has started, whether or not that program looks for others.
TEST_F(TwoInstances, PeersThatNeverAnswerArePassedOverAndAKilledOnesSocketIsCleared) {
  const std::vector<std::string> source = {
      Assign("DDENAME", "Zaehler"),
      Assign("n", "5"),
      PeerWait("P30"),
      End(),
      Label("DDE_Ende"),
      Return(),
  };
  std::unique_ptr<QProcess> server = StartServer(source);
  const int hung = HungSocket();
  ScriptHarness stoppedHarness;
  stoppedHarness.SetEnvironment("XDG_RUNTIME_DIR", runtime_);
  std::unique_ptr<QProcess> stopped = StartServerOf(stoppedHarness, source);
  const std::string stoppedSocket = SocketOf(*stopped);
  ASSERT_EQ(kill(static_cast<pid_t>(stopped->processId()), SIGSTOP), 0);

  const auto started = std::chrono::steady_clock::now();
  const ScriptRun client = client_.RunLines({
      DdeLine("variable n", {"E", "IL_DDE", "R"}),
      Trace("[DDE]"),
      DdeLine("variable n", {"E", "IL_DDE", "R"}),
      Trace("[DDE]"),
      ShowTraceAndEnd(),
  });
  const auto took = std::chrono::steady_clock::now() - started;
  close(hung);
  EXPECT_EQ(ShownTrace(client), "5;5;") << client.err;
  // Each command passes over two silent peers: well under a second each, where
  // waiting out the link time-out would cost 10 s each.
  EXPECT_LT(took, std::chrono::seconds(10));

  stopped->kill();
  stopped->waitForFinished();
  ASSERT_TRUE(fs::exists(stoppedSocket));
  const ScriptRun next = client_.RunLines({End()});
  EXPECT_FALSE(fs::exists(stoppedSocket)) << next.err;

  client_.RunLines({DdeLine("BEENDEN", {"E"}), End()});
  server_.Finish(*server);
}

// A task board tells the others of each change while some of them are
// stopped (Ctrl-Z) or never read their socket: each sending keyword passes over
// the silent ones after half a second, all of them at once, and the running
// program gets every message. Waiting 5 s for each silent peer, one after
// another, the four messages would take 20 s with one stopped program alone.
TEST_F(TwoInstances, SilentPeersArePassedOverAtOnceAndTheRunningOneIsReached) {
  const std::string registered = "[Qz.SYSTEM.MESSAGEANMELDEN Tafel]";
  const std::vector<std::string> board = {
      Calculate("m", registered),
      Calculate("n", "0"),
      PeerWait("P30"),
      End(),
      Label("ExterneMeldungEmpfangen"),
      Trace("e[ExterneMeldung]"),
      Line("44", {" Zaehlen"}),
      Return(),
      // The first numbers of this test's new table (see above).
      Label("Message_Empfang_49152"),
      Label("Message_Empfang_49153"),
      Label("Message_Empfang_49154"),
      Trace("w[Qz.MESSAGE.LPARAM]"),
      Line("44", {" Zaehlen"}),
      Return(),
      Label("Zaehlen"),
      Calculate("n", "[n]+1"),
      If("[n]=4"),
      ShowTraceAndEnd(),
      EndIf(),
      Return(),
  };
  // Besides the stopped program: none, or 18 more silent peers (20 in all).
  for (const int silentSockets : {0, 18}) {
    SCOPED_TRACE(silentSockets);
    ScriptHarness runningHarness;
    ScriptHarness stoppedHarness;
    for (ScriptHarness* harness : {&runningHarness, &stoppedHarness}) {
      harness->SetEnvironment("XDG_RUNTIME_DIR", runtime_);
    }
    std::unique_ptr<QProcess> running = StartServerOf(runningHarness, board);
    std::unique_ptr<QProcess> stopped = StartServerOf(stoppedHarness, board);
    ASSERT_EQ(kill(static_cast<pid_t>(stopped->processId()), SIGSTOP), 0);
    // Silent sockets are named by live processes, or they would be cleared away.
    std::vector<pid_t> namers;
    std::vector<int> sockets;
    for (int k = 0; k < silentSockets; ++k) {
      const pid_t namer = fork();
      if (namer == 0) {
        pause();
        _exit(0);
      }
      namers.push_back(namer);
      sockets.push_back(HungSocket(namer));
    }

    const auto started = std::chrono::steady_clock::now();
    const ScriptRun client = client_.RunLines({
        Assign("EXTERNEMELDUNG", "1"),
        // The receiver defers its label: a second message before it ran would
        // overwrite the first.
        PeerWait("P0.3"),
        Assign("WINMESSAGE", "0;" + registered + ";5;2"),
        PeerWait("P0.3"),
        Assign("EXTERNEMELDUNG", "3"),
        PeerWait("P0.3"),
        Assign("WINMESSAGE", "0;" + registered + ";5;4"),
        Trace("gesendet"),
        ShowTraceAndEnd(),
    });
    const auto took = std::chrono::steady_clock::now() - started;
    const ScriptRun served = runningHarness.Finish(*running);
    for (const int socket : sockets) close(socket);
    for (const pid_t namer : namers) {
      kill(namer, SIGKILL);
      waitpid(namer, nullptr, 0);
    }
    stopped->kill();
    stopped->waitForFinished();

    EXPECT_EQ(ShownTrace(client), "gesendet;") << client.err;
    EXPECT_EQ(ShownTrace(served), "e1;w2;e3;w4;") << served.err;
    // Four sends of half a second and three waits of 0.3 s, with the start of
    // the program: far from the 20 s of waiting for each silent peer in turn.
    EXPECT_LT(took, std::chrono::seconds(10));
  }
}

// Without a runtime folder the sockets live in the temp folder, where another
// user may have made our folder first: it is left alone and the user's cache
// folder serves, so messages still pass.
TEST_F(TwoInstances, MessagesPassWhenAnotherUserPlantedTheFolderInTheTempFolder) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || !nobody) {
    GTEST_SKIP() << "planting a folder as another user needs root and the user nobody";
  }
  const std::string temp = server_.Folder() + "tmp";
  fs::create_directories(temp);
  chmod(temp.c_str(), 01777);
  const std::string planted = temp + "/quazor-" + std::to_string(getuid());
  ASSERT_EQ(mkdir(planted.c_str(), 0700), 0);
  ASSERT_EQ(chown(planted.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  const std::string cache = server_.Folder() + "cache";
  for (ScriptHarness* harness : {&server_, &client_}) {
    harness->SetEnvironment("XDG_RUNTIME_DIR", "");
    harness->SetEnvironment("TMPDIR", temp);
    harness->SetEnvironment("XDG_CACHE_HOME", cache);
  }
  socketFolder_ = cache + "/quazor-" + QSysInfo::machineHostName().toStdString();

  std::unique_ptr<QProcess> server = StartServer({
      PeerWait("P20"),
      End(),
      Label("ExterneMeldungEmpfangen"),
      Trace("got [ExterneMeldung]"),
      ShowTraceAndEnd(),
  });
  const ScriptRun client = client_.RunLines({Assign("EXTERNEMELDUNG", "7"), End()});
  const ScriptRun served = server_.Finish(*server);
  EXPECT_EQ(ShownTrace(served), "got 7;") << served.err << client.err;
  struct stat folder {};
  ASSERT_EQ(stat(socketFolder_.c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 07777, 0700u);
  EXPECT_TRUE(fs::is_empty(planted));
}

// Commands and message texts of every length up to the limit arrive whole, with
// blanks and bytes above 0x7F in them; one beyond the limit gives the DDE error
// and sends nothing.
TEST_F(TwoInstances, LongCommandsAndTextsArriveWholeUpToTheLimit) {
  const std::string registered = "[Qz.SYSTEM.MESSAGEANMELDEN Langtext]";
  std::unique_ptr<QProcess> server = StartServer({
      Assign("DDENAME", "Zaehler"),
      Calculate("m", registered),
      PeerWait("P60"),
      End(),
      Label("DDE_Befehl"),
      Trace("[LEN [DDE]] [CRC [DDE]]"),
      Return(),
      // The first numbers of this test's new table (see above).
      Label("Message_Empfang_49152"),
      Label("Message_Empfang_49153"),
      Label("Message_Empfang_49154"),
      Line("22", {" w[LEN [Qz.MESSAGE.LPARAM]] [CRC [Qz.MESSAGE.LPARAM]];", "=u", "A"}),
      Return(),
      Label("Zeigen"),
      ShowBox("[t]|[u]"),
      Return(),
  });
  std::vector<std::string> client = {Assign("m", registered), Assign("s", "ab \xE4")};
  // 4 characters doubled 22 times: 16 MiB.
  for (int i = 0; i < 22; ++i) client.push_back(Assign("s", "[s][s]"));
  client.push_back(Assign("c", "[LINKS 102400;[s]]"));
  client.push_back(Assign("WINMESSAGE", "0;[m];5;\"[c]\""));
  client.push_back(Line("22", {" w[LEN [c]] [CRC [c]];", "=u", "A"}));
  for (const char* length : {"0", "1", "65535", "65536", "262144", "1048576", "16777216"}) {
    client.push_back(Assign("c", std::string("[LINKS ") + length + ";[s]]"));
    client.push_back(DdeLine("[c]", {"E"}));
    client.push_back(Trace("[LEN [c]] [CRC [c]]"));
  }
  client.push_back(Assign("c", "[s]x"));
  client.push_back(DdeLine("[c]", {"E"}));
  client.push_back(Assign("WINMESSAGE", "0;[m];5;\"[c]\""));
  client.push_back(DdeLine("AUFRUF Zeigen", {"E"}));
  client.push_back(DdeLine("BEENDEN", {"E"}));
  client.push_back(Line("5", {"M[t]|[u]", "C"}));
  client_.SetAnswers({"Ignorieren", "Ignorieren"});
  const ScriptRun sent = client_.RunLines(client);
  const ScriptRun served = server_.Finish(*server);
  ASSERT_EQ(sent.dialogs.size(), 3u) << sent.err;
  for (const char* what : {"DDE-Fehler", "WINMESSAGE"}) {
    const std::string& text = sent.dialogs[what[0] == 'D' ? 0 : 1].text;
    EXPECT_NE(text.find(what), std::string::npos) << text;
    EXPECT_NE(text.find("16777216"), std::string::npos) << text;
  }
  const std::string expected = sent.dialogs[2].text;
  EXPECT_EQ(std::count(expected.begin(), expected.end(), ';'), 8) << expected;
  ASSERT_EQ(served.dialogs.size(), 1u) << served.err;
  EXPECT_EQ(served.dialogs[0].text, expected);
}

// Two programs send 200 commands each at once to a source whose label loops
// for a while: every command reaches the label, each sender's in its order.
TEST_F(TwoInstances, CommandsThatArriveWhileTheLabelRunsWaitAndRunInOrder) {
  std::unique_ptr<QProcess> server = StartServer({
      Assign("DDENAME", "Zaehler"),
      PeerWait("P120"),
      End(),
      Label("DDE_Befehl"),
      Line("33", {"Zk", "S1", "E30"}),
      Calculate("z", "[z]+1"),
      Line("34"),
      Trace("[DDE]"),
      Return(),
      Label("Zeigen"),
      ShowBox("[t]"),
      Return(),
  });
  ScriptHarness other;
  other.SetEnvironment("XDG_RUNTIME_DIR", runtime_);
  std::vector<std::unique_ptr<QProcess>> senders;
  for (auto [harness, name] : {std::pair{&client_, "a"}, std::pair{&other, "b"}}) {
    harness->WriteScript("sender.QZ4",
                         {"^Test", "V81", Line("33", {"Zi", "S1", "E200"}),
                          DdeLine(std::string(name) + "[i]", {"E"}), Line("34"), End()});
    senders.push_back(harness->StartOnDisplay({"sender.QZ4"}));
  }
  const ScriptRun first = client_.Finish(*senders[0]);
  const ScriptRun second = other.Finish(*senders[1]);
  // A command that failed would show the DDE error.
  EXPECT_TRUE(first.dialogs.empty()) << first.dialogs[0].text;
  EXPECT_TRUE(second.dialogs.empty()) << second.dialogs[0].text;
  client_.RunLines({DdeLine("AUFRUF Zeigen", {"E"}), DdeLine("BEENDEN", {"E"}), End()});
  const ScriptRun served = server_.Finish(*server);
  ASSERT_EQ(served.dialogs.size(), 1u) << served.err;
  std::map<char, std::vector<int>> received;
  std::stringstream trace(served.dialogs[0].text);
  for (std::string item; std::getline(trace, item, ';');) {
    received[item[0]].push_back(std::stoi(item.substr(1)));
  }
  std::vector<int> expected(200);
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(received['a'], expected);
  EXPECT_EQ(received['b'], expected);
  EXPECT_EQ(received.size(), 2u);
}

// A program that does not answer is asked once: the next commands and
// broadcasts pass it over at once, the running source gets each of them, and a
// command to the stopped program's own topic still fails.
TEST_F(TwoInstances, APeerThatDidNotAnswerIsPassedOverForTheNextCommands) {
  std::unique_ptr<QProcess> server = StartServer({
      Assign("DDENAME", "Zaehler"),
      PeerWait("P60"),
      End(),
      Label("DDE_Befehl"),
      Trace("[DDE]"),
      Return(),
      Label("ExterneMeldungEmpfangen"),
      Trace("e[ExterneMeldung]"),
      Return(),
      Label("Zeigen"),
      ShowBox("[t]"),
      Return(),
  });
  ScriptHarness stoppedHarness;
  stoppedHarness.SetEnvironment("XDG_RUNTIME_DIR", runtime_);
  std::unique_ptr<QProcess> stopped =
      StartServerOf(stoppedHarness, {Assign("DDENAME", "Stumm"), PeerWait("P60"), End()});
  ASSERT_EQ(kill(static_cast<pid_t>(stopped->processId()), SIGSTOP), 0);
  const int hung = HungSocket();
  client_.SetAnswers({"Ignorieren"});
  const ScriptRun client = client_.RunLines({
      DdeLine("eins", {"E"}),
      DdeLine("zwei", {"E"}),
      Assign("EXTERNEMELDUNG", "3"),
      // The receiver defers its label: a second message before it ran would
      // overwrite the first.
      PeerWait("P0.3"),
      Assign("EXTERNEMELDUNG", "4"),
      PeerWait("P0.3"),
      DdeLine("fuenf", {"E"}),
      Line("48", {" an Stumm", "Xquazor", "TStumm", "E"}),
      DdeLine("sechs", {"E"}),
      DdeLine("AUFRUF Zeigen", {"E"}),
      DdeLine("BEENDEN", {"E"}),
      End(),
  });
  // Connections the silent socket was offered, answered or not.
  int offered = 0;
  fcntl(hung, F_SETFL, O_NONBLOCK);
  for (int taken; (taken = accept(hung, nullptr, nullptr)) >= 0; ++offered) close(taken);
  close(hung);
  stopped->kill();
  stopped->waitForFinished();
  const ScriptRun served = server_.Finish(*server);
  EXPECT_EQ(offered, 1);
  ASSERT_EQ(client.dialogs.size(), 1u) << client.err;
  EXPECT_NE(client.dialogs[0].text.find("DDE-Fehler"), std::string::npos) << client.dialogs[0].text;
  ASSERT_EQ(served.dialogs.size(), 1u) << served.err;
  EXPECT_EQ(served.dialogs[0].text, "eins;zwei;e3;e4;fuenf;sechs;");
}

// A label that sends a DDE command to a program whose label, run for it, sends
// one back: the command back cannot wait for the label that waits for it, so
// it is refused at once with the DDE error, and the first command is answered.
TEST_F(TwoInstances, ACommandBackToAProgramWaitingForItIsRefusedNotLeftWaiting) {
  const auto relay = [](const std::string& name, const std::string& trigger,
                        const std::string& target, const std::string& next) {
    return std::vector<std::string>{
        Assign("DDENAME", name),
        PeerWait("P60"),
        End(),
        Label("DDE_Befehl"),
        Trace("[DDE]"),
        If("\"[DDE]\"=\"" + trigger + "\""),
        Line("48", {" " + next, "Xquazor", "T" + target, "E"}),
        EndIf(),
        Return(),
        Label("Zeigen"),
        ShowBox("[t]"),
        Return(),
    };
  };
  std::unique_ptr<QProcess> first = StartServer(relay("Erster", "start", "Zweiter", "hin"));
  ScriptHarness second;
  second.SetEnvironment("XDG_RUNTIME_DIR", runtime_);
  second.SetAnswers({"Ignorieren"});
  std::unique_ptr<QProcess> other = StartServerOf(second, relay("Zweiter", "hin", "Erster", "her"));
  const ScriptRun client = client_.RunLines({
      Line("48", {" start", "Xquazor", "TErster", "E"}),
      Line("48", {" AUFRUF Zeigen", "Xquazor", "TErster", "E"}),
      Line("48", {" AUFRUF Zeigen", "Xquazor", "TZweiter", "E"}),
      Line("48", {" BEENDEN", "Xquazor", "TErster", "E"}),
      Line("48", {" BEENDEN", "Xquazor", "TZweiter", "E"}),
      End(),
  });
  const ScriptRun firstRun = server_.Finish(*first);
  const ScriptRun secondRun = second.Finish(*other);
  EXPECT_TRUE(client.dialogs.empty()) << client.dialogs[0].text;
  ASSERT_EQ(firstRun.dialogs.size(), 1u) << firstRun.dialogs[0].text;
  EXPECT_EQ(firstRun.dialogs[0].text, "start;");
  ASSERT_EQ(secondRun.dialogs.size(), 2u) << secondRun.err;
  EXPECT_NE(secondRun.dialogs[0].text.find("DDE-Fehler"), std::string::npos);
  EXPECT_EQ(secondRun.dialogs[1].text, "hin;");
}

TEST(WinMessage, ABroadcastRunsTheServiceWindowsMessageLabelUnlessTheValueIsFaulty) {
  struct Case {
    std::string value;
    std::vector<std::string> args;
    std::string trace;
  };
  const std::vector<Case> cases = {
      {"0;1234;5;6", {}, "1234 5 6;0;"},
      {"0; 1234 ; 5 ; 6", {}, "1234 5 6;0;"},
      {"0;1234;5", {}, "0;"},
      {"777;1234;5;6", {}, "0;"},
      // A quoted lParam travels as its text; with a blank before the quote the
      // part is no text and, holding no number, sends nothing.
      {"0;1234;5;\"Hallo Welt\"", {}, "1234 5 Hallo Welt;0;"},
      {"0;1234;5;\"\"", {}, "1234 5 ;0;"},
      {"0;1234;5; \"Text\"", {}, "0;"},
      {"0;1234;5;abc", {}, "0;"},
      // A start with "/++" leaves the message sinks off.
      {"0;1234;5;6", {"/++"}, "0;"},
  };
  for (const Case& c : cases) {
    ScriptHarness harness;
    harness.WriteScript("t.QZ4",
                        {
                            "^Test",
                            "V81",
                            Assign("WINMESSAGE", c.value),
                            PeerWait("P0.3"),
                            Trace("[Qz.SYSTEM.WINMESSAGEERGEBNIS]"),
                            ShowTraceAndEnd(),
                            Label("Message_Empfang_1234"),
                            Trace("[Qz.MESSAGE.NUMMER] [Qz.MESSAGE.WPARAM] [Qz.MESSAGE.LPARAM]"),
                            Return(),
                        });
    std::vector<std::string> args = {"t.QZ4"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ScriptRun run = harness.Run(args);
    EXPECT_EQ(ShownTrace(run), c.trace) << c.value << run.err;
  }
}

// A link to the program's own application and topic is served in the process:
// the label runs nested, the request reads the item, and the link ends with DDE_Ende.
TEST(DdeSelf, ALinkToTheOwnTopicIsServedInProcess) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Assign("DDENAME", "Selbst"),
      Assign("wert", "acht"),
      Trace("[DDENAME]"),
      Line("48", {" Hallo du", "Xquazor", "TSelbst", "E"}),
      Line("48", {" VARIABLE wert", "XQUAZOR", "Tselbst", "IL_DDE", "E", "R"}),
      Trace("[DDE]"),
      ShowTraceAndEnd(),
      Label("DDE_Befehl"),
      Trace("befehl [DDE]"),
      Return(),
      Label("DDE_Ende"),
      Trace("ende"),
      Return(),
  });
  EXPECT_EQ(ShownTrace(run), "Selbst;befehl Hallo du;ende;ende;acht;") << run.err;
}

}  // namespace
}  // namespace qz::test
