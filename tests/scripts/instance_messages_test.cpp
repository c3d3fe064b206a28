// Messages between two real run-time processes that share a test-local runtime
// folder: the inter-instance message, the DDE verbs between a source and a
// client, registered message numbers and WINMESSAGE to the service window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

std::string PeerWait(const std::string& option) { return Line("31", {option}); }

// Two harnesses (each its own folder and dialog log) whose runs share one
// runtime folder, so they find each other's sockets.
class TwoInstances : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_ = server_.Folder() + "runtime";
    fs::create_directories(runtime_);
    chmod(runtime_.c_str(), 0700);
    for (ScriptHarness* harness : {&server_, &client_}) {
      harness->SetEnvironment("XDG_RUNTIME_DIR", runtime_);
    }
  }

  // Starts the server script in the background and waits until its socket is there.
  std::unique_ptr<QProcess> StartServer(const std::vector<std::string>& lines) {
    std::vector<std::string> script = {"^Test", "V81"};
    script.insert(script.end(), lines.begin(), lines.end());
    server_.WriteScript("server.QZ4", script);
    std::unique_ptr<QProcess> process = server_.StartOnDisplay({"server.QZ4"});
    const std::string socket = runtime_ + "/quazor/" + std::to_string(process->processId());
    for (int i = 0; i < 200 && !fs::exists(socket); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_TRUE(fs::exists(socket)) << socket;
    return process;
  }

  std::string runtime_;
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
  std::vector<std::string> clientLines = {Assign("EXTERNEMELDUNG", "7"), PeerWait("P0.5"),
                                          Trace("sent"), ShowTraceAndEnd()};
  clientLines.insert(clientLines.end(), receive.begin(), receive.end());
  const ScriptRun client = client_.RunLines(clientLines);
  const ScriptRun served = server_.Finish(*server);
  EXPECT_EQ(ShownTrace(client), "sent;") << client.err;
  EXPECT_EQ(ShownTrace(served), "got 7;") << served.err;
}

}  // namespace
}  // namespace qz::test
