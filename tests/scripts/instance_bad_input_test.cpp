// A real run-time process serves its DDE source while a raw test client sends it
// bad input: every faulty line closes the connection and runs nothing, a half
// line runs nothing, a peer that leaves inside a label does no harm, fifty
// peers are served, and a client under another user id is refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ipc/ipc_lines.h"
#include "support/ipc_test_client.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

constexpr int kAnswerMs = 5000;
constexpr uid_t kNobody = 65534;

class BadPeers : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_ = harness_.Folder() + "runtime";
    fs::create_directories(runtime_);
    chmod(runtime_.c_str(), 0700);
    harness_.SetEnvironment("XDG_RUNTIME_DIR", runtime_);
    // The label Warten runs until the program is killed, letting other requests in.
    harness_.WriteScript("server.QZ4", {
        "^Test",
        "V81",
        Assign("DDENAME", "Zaehler"),
        Line("31", {"P30"}),
        End(),
        Label("DDE_Befehl"),
        Trace("befehl [DDE]"),
        Return(),
        Label("Langsam"),
        Line("31", {"P0.3"}),
        Trace("langsam"),
        Return(),
        Label("Zeigen"),
        Line("3", {" [t]", "TSpur"}),
        Return(),
        Label("Warten"),
        Line("33", {"Zw", "S1", "E2000000000"}),
        Calculate("w", "[w]+1"),
        Line("34"),
        Return(),
    });
    server_ = harness_.StartOnDisplay({"server.QZ4"});
    socket_ = runtime_ + "/quazor/" + std::to_string(server_->processId());
    for (int i = 0; i < 200 && !fs::exists(socket_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_TRUE(fs::exists(socket_));
  }

  // Links, runs one command and checks the answer.
  void Execute(const std::string& escapedCommand) {
    RawIpcClient client(socket_);
    ASSERT_TRUE(client.IsOpen());
    ASSERT_TRUE(client.Write("HELLO quazor zaehler\nEXECUTE " + escapedCommand + "\n"));
    EXPECT_EQ(client.ReadLine(kAnswerMs), "OK");
    EXPECT_EQ(client.ReadLine(kAnswerMs), "OK") << escapedCommand;
  }

  // Shows the server's trace and ends it; the trace it showed.
  std::string ShowAndEnd() {
    Execute("AUFRUF%20Zeigen");
    Execute("BEENDEN");
    const ScriptRun run = harness_.Finish(*server_);
    EXPECT_EQ(run.dialogs.size(), 1u) << run.err;
    return run.dialogs.empty() ? std::string() : run.dialogs[0].text;
  }

  ScriptHarness harness_;
  std::string runtime_;
  std::string socket_;
  std::unique_ptr<QProcess> server_;
};

TEST_F(BadPeers, AFaultyLineClosesTheConnectionAndRunsNothing) {
  const std::vector<std::string> faulty = {
      "HELLO quazor zaehler\nEXECUTE " + std::string(kMaxIpcLine, 'x') + "\n",
      "HELLO quazor zaehler\nTUWAS eins\n",
      "HELLO quazor zaehler\nEXECUTE %G1\n",
      "HELLO quazor zaehler\nEXECUTE a b\n",
      "HELLO quazor\n",
      "MESSAGE SEND abc 1 2\n",
      "MESSAGE SEND 1 2 99999999999\n",
  };
  for (const std::string& bytes : faulty) {
    RawIpcClient client(socket_);
    ASSERT_TRUE(client.IsOpen());
    client.Write(bytes);
    // A linked client gets its HELLO answer first; then the connection ends.
    EXPECT_TRUE(client.ClosedByPeer(kAnswerMs)) << bytes.substr(0, 40);
  }
  {
    RawIpcClient half(socket_);
    half.Write("HELLO quazor zaehler\nEXECUTE halb");
  }
  {
    RawIpcClient leaving(socket_);
    leaving.Write("HELLO quazor zaehler\nEXECUTE AUFRUF%20Langsam\n");
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Execute("gut%00\xE4");
  // NUL and Windows-1252 bytes arrive as sent (the log shows the text as UTF-8).
  EXPECT_EQ(ShowAndEnd(), std::string("langsam;befehl gut\0\xC3\xA4;", 22));
}

TEST_F(BadPeers, VerbsWithoutArgumentDoNothingAndUnlinkedRequestsAreRefused) {
  RawIpcClient client(socket_);
  ASSERT_TRUE(client.IsOpen());
  client.Write("EXECUTE VARIABLE\nHELLO quazor Falsch\nHELLO QUAZOR ZAEHLER\n"
               "EXECUTE VARIABLE\nREQUEST L_DDE\nEXECUTE AUFRUF\nREQUEST Anderes\n");
  for (const std::string expected : {"NO", "NO", "OK", "OK", "OK ", "OK", "NO"}) {
    EXPECT_EQ(client.ReadLine(kAnswerMs), expected);
  }
  EXPECT_EQ(ShowAndEnd(), "");
}

TEST_F(BadPeers, FiftyPeersAreServedAtOnce) {
  std::vector<std::unique_ptr<RawIpcClient>> peers;
  for (int i = 0; i < 50; ++i) {
    peers.push_back(std::make_unique<RawIpcClient>(socket_));
    ASSERT_TRUE(peers.back()->IsOpen());
    peers.back()->Write("HELLO quazor zaehler\nPOKE L_DDE p" + std::to_string(i) +
                        "\nREQUEST L_DDE\n");
  }
  int served = 0;
  for (auto& peer : peers) {
    // The poke consumes the item: each request finds it empty again.
    served += peer->ReadLine(kAnswerMs) == "OK" && peer->ReadLine(kAnswerMs) == "OK" &&
              peer->ReadLine(kAnswerMs) == "OK ";
  }
  EXPECT_EQ(served, 50);
  EXPECT_EQ(ShowAndEnd(), "");
}

// Twenty peers send ten commands each at once, every one before its answer
// came: each is answered once its command ran, and every command reaches the
// label, each peer's in the order sent.
TEST_F(BadPeers, TwentyPeersSendingAtOnceAreAllServedInOrder) {
  std::vector<std::unique_ptr<RawIpcClient>> peers;
  for (int peer = 0; peer < 20; ++peer) {
    std::string bytes = "HELLO quazor zaehler\n";
    for (int n = 0; n < 10; ++n) {
      bytes += "EXECUTE " + std::to_string(peer) + "." + std::to_string(n) + "\n";
    }
    peers.push_back(std::make_unique<RawIpcClient>(socket_));
    ASSERT_TRUE(peers.back()->Write(bytes));
  }
  int answered = 0;
  for (auto& peer : peers) {
    for (int i = 0; i < 11; ++i) answered += peer->ReadLine(kAnswerMs) == "OK";
  }
  EXPECT_EQ(answered, 220);
  std::map<int, std::vector<int>> received;
  std::stringstream trace(ShowAndEnd());
  for (std::string item; std::getline(trace, item, ';');) {
    const size_t dot = item.find('.');
    ASSERT_NE(dot, std::string::npos) << item;
    received[std::stoi(item.substr(7, dot - 7))].push_back(std::stoi(item.substr(dot + 1)));
  }
  ASSERT_EQ(received.size(), 20u);
  for (const auto& [peer, numbers] : received) {
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << peer;
  }
}

// Commands that wait while the source's label runs are taken only once it is
// done: a source killed meanwhile answers none of them, so every sender sees the
// failure, and none is told that its command arrived.
TEST_F(BadPeers, CommandsWaitingWhenTheSourceIsKilledAreNotAnswered) {
  RawIpcClient busy(socket_);
  ASSERT_TRUE(busy.Write("HELLO quazor zaehler\nEXECUTE AUFRUF%20Warten\n"));
  ASSERT_EQ(busy.ReadLine(kAnswerMs), "OK");
  std::vector<std::unique_ptr<RawIpcClient>> waiting;
  for (int i = 0; i < 3; ++i) {
    waiting.push_back(std::make_unique<RawIpcClient>(socket_));
    ASSERT_TRUE(waiting.back()->Write("HELLO quazor zaehler\nEXECUTE wartet\n"));
    // The link is answered at once; the command waits.
    EXPECT_EQ(waiting.back()->ReadLine(kAnswerMs), "OK");
  }
  kill(static_cast<pid_t>(server_->processId()), SIGKILL);
  server_->waitForFinished();
  EXPECT_EQ(busy.ReadLine(kAnswerMs), std::nullopt);
  for (auto& client : waiting) EXPECT_EQ(client->ReadLine(kAnswerMs), std::nullopt);
}

TEST_F(BadPeers, AClientUnderAnotherUserIsRefused) {
  if (getuid() != 0) GTEST_SKIP() << "changing the user id needs root";
  // Opened for this test only, so that the other user can reach the socket at all.
  chmod(harness_.Folder().c_str(), 0711);
  chmod(runtime_.c_str(), 0777);
  chmod((runtime_ + "/quazor").c_str(), 0777);
  chmod(socket_.c_str(), 0777);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0) {
      _exit(3);
    }
    RawIpcClient client(socket_);
    if (!client.IsOpen()) _exit(2);
    client.Write("HELLO quazor zaehler\nEXECUTE fremd\n");
    _exit(client.ReadLine(kAnswerMs) ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  chmod((runtime_ + "/quazor").c_str(), 0700);
  chmod(runtime_.c_str(), 0700);
  chmod(harness_.Folder().c_str(), 0700);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ShowAndEnd(), "");
}

}  // namespace
}  // namespace qz::test
