// The listening end over a real socket in this process, with a test sink for
// window messages: raw bytes in, answers and the sink's calls out. Faulty lines
// close the connection and run nothing, a peer that stops sending is still
// served up to its last whole line, a request that runs the event loop or stops
// the server is safe, and the socket is open to our user only.
#include "system/ipc/instance_server.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/display_gate.h"
#include "platform/ipc/ipc_folder.h"
#include "platform/ipc/ipc_lines.h"
#include "platform/runtime.h"
#include "support/event_pump.h"
#include "support/ipc_test_client.h"
#include "support/temp_home.h"
#include "support/temp_tree.h"
#include "system/ipc/dde_source.h"
#include "system/ipc/ipc_requests.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

struct SinkCall {
  uint32_t number = 0;
  int64_t wParam = 0;
  int64_t lParam = 0;
  bool operator==(const SinkCall&) const = default;
};

void PrintTo(const SinkCall& call, std::ostream* out) {
  *out << "{" << call.number << ", " << call.wParam << ", " << call.lParam << "}";
}

// The descriptors of this process that are sockets, by their inode text.
std::set<std::string> OpenSocketInodes(const std::string& fdFolder) {
  std::set<std::string> sockets;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fdFolder, error)) {
    const std::string target = fs::read_symlink(entry.path(), error).string();
    if (target.starts_with("socket:")) sockets.insert(target);
  }
  return sockets;
}

class InstanceServer : public ::testing::Test {
 protected:
  void SetUp() override {
    SetInstanceMessageSink([this](uint32_t number, int64_t wParam, int64_t lParam) {
      calls_.push_back({number, wParam, lParam});
      return static_cast<int64_t>(number) + wParam + lParam;
    });
    ASSERT_TRUE(StartInstanceServer());
    socket_ = OwnSocketPath();
  }

  void TearDown() override { StopInstanceServer(); }

  // The next answer line, running the event loop meanwhile.
  static std::optional<std::string> Answer(RawIpcClient& client) {
    std::optional<std::string> line;
    PumpUntil([&] { return (line = client.ReadLine(0)).has_value(); });
    return line;
  }

  // A line of the longest size takes its time through the socket on a busy
  // machine, so the wait is long.
  static bool ClosedByServer(RawIpcClient& client) {
    return PumpUntil([&] { return client.ClosedByPeer(0); }, std::chrono::seconds(60));
  }

  // Still served: the probe message sent now is answered (and reaches the sink).
  static bool StillServed(RawIpcClient& client) {
    return client.Write("MESSAGE SEND 1 0 0\n") && Answer(client) == "OK 1";
  }
  static constexpr SinkCall kProbe = {1, 0, 0};

  TempTree tree_;
  EnvScope runtimeFolder_{"XDG_RUNTIME_DIR", tree_.Path()};
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  std::string socket_;
  std::vector<SinkCall> calls_;
};

TEST_F(InstanceServer, ServesLinesAndClosesOnTheFirstFaultyOne) {
  struct Case {
    std::string bytes;
    std::vector<std::string> answers;
    std::vector<SinkCall> calls;
    bool closes = false;
    bool endsWriting = false;  // the peer sends nothing after the bytes
  };
  const std::string tooLong = "MESSAGE POST 1 2 " + std::string(kMaxIpcLine, '3') + "\n";
  const std::vector<Case> cases = {
      {"MESSAGE SEND 49152 7 -3\n", {"OK 49156"}, {{49152, 7, -3}}},
      {"MESSAGE POST 49152 1 2\n", {}, {{49152, 1, 2}}},
      {"MESSAGE SEND 1 2 3\nMESSAGE SEND 4 5 6\n", {"OK 6", "OK 15"}, {{1, 2, 3}, {4, 5, 6}}},
      {"MESSAGE SEND 4%30 -2147483648 2147483647\n", {"OK 39"}, {{40, -2147483648LL, 2147483647}}},
      {"EXECUTE BEENDEN\nCLOSE\nREQUEST L_DDE\n", {"NO", "NO", "NO"}, {}},
      {tooLong, {}, {}, true},
      {"MESSAGE SEND %G1 2 3\n", {}, {}, true},
      {"MESSAGE SEND 1 2\n", {}, {}, true},
      {"MESSAGE SEND 1 2 2147483648\n", {}, {}, true},
      {"MESSAGE SEND 1 2 3x\n", {}, {}, true},
      {"MESSAGE PUSH 1 2 3\n", {}, {}, true},
      {"TUWAS 1\n", {}, {}, true},
      {"\n", {}, {}, true},
      {"TUWAS\nMESSAGE POST 1 2 3\n", {}, {}, true},
      {"MESSAGE SEND 1 1 1\nTUWAS\nMESSAGE POST 9 9 9\n", {"OK 3"}, {{1, 1, 1}}, true},
      {"MESSAGE POST 1 2 3\nMESSAGE POST 4 5", {}, {{1, 2, 3}}, true, true},
      {"MESSAGE SEND 1 2 3\n", {"OK 6"}, {{1, 2, 3}}, true, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.bytes.substr(0, 60));
    calls_.clear();
    RawIpcClient client(socket_);
    ASSERT_TRUE(client.IsOpen());
    // Written beside the event loop: a line longer than the socket takes leaves
    // only as the server reads it.
    std::thread writer([&client, &each] {
      client.Write(each.bytes);
      if (each.endsWriting) client.EndWriting();
    });
    for (const std::string& expected : each.answers) EXPECT_EQ(Answer(client), expected);
    std::vector<SinkCall> expected = each.calls;
    if (each.closes) {
      const bool closed = ClosedByServer(client);
      EXPECT_TRUE(closed);
      // The writer may still be blocked on a socket nobody reads any more.
      if (!closed) client.Abort();
      writer.join();
    } else {
      writer.join();
      EXPECT_TRUE(StillServed(client));
      expected.push_back(kProbe);
    }
    EXPECT_EQ(calls_, expected);
  }
}

TEST_F(InstanceServer, TheSocketIsOpenToOurUserOnlyAndReplacesALeftOverFile) {
  struct stat info {};
  ASSERT_EQ(lstat(socket_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_uid, getuid());
  EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u) << std::oct << info.st_mode;

  StopInstanceServer();
  EXPECT_FALSE(fs::exists(socket_));
  // A process of the same number that is gone may have left its file.
  tree_.Write(fs::relative(socket_, tree_.Path()).string(), "alt");
  ASSERT_TRUE(StartInstanceServer());
  ASSERT_EQ(lstat(socket_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  RawIpcClient client(socket_);
  ASSERT_TRUE(client.IsOpen());
  EXPECT_TRUE(StillServed(client));
}

TEST_F(InstanceServer, ProgramsWeStartInheritNoneOfItsSockets) {
  StopInstanceServer();
  const std::set<std::string> before = OpenSocketInodes("/proc/self/fd");
  ASSERT_TRUE(StartInstanceServer());
  RawIpcClient client(socket_);
  ASSERT_TRUE(client.IsOpen());
  ASSERT_TRUE(StillServed(client));  // accepted by now
  std::set<std::string> ours;
  for (const std::string& socket : OpenSocketInodes("/proc/self/fd")) {
    if (!before.contains(socket)) ours.insert(socket);
  }
  // The listening socket, the accepted connection and the client's end.
  EXPECT_EQ(ours.size(), 3u);

  QProcess child;
  child.start("/bin/sh", {"-c", "for f in /proc/$$/fd/*; do readlink \"$f\"; done"});
  ASSERT_TRUE(child.waitForFinished(10000));
  const std::string inherited = child.readAllStandardOutput().toStdString();
  ASSERT_NE(inherited.find("pipe:"), std::string::npos) << inherited;
  for (const std::string& socket : ours) EXPECT_EQ(inherited.find(socket), std::string::npos);
}

TEST_F(InstanceServer, ARequestThatRunsTheEventLoopHoldsBackTheNextOfItsConnection) {
  RawIpcClient client(socket_);
  ASSERT_TRUE(client.IsOpen());
  int depth = 0;
  int deepest = 0;
  SetInstanceMessageSink([&](uint32_t number, int64_t wParam, int64_t lParam) {
    calls_.push_back({number, wParam, lParam});
    deepest = std::max(deepest, ++depth);
    // The next request arrives while this one runs the event loop.
    if (number == 1) client.Write("MESSAGE SEND 2 0 0\n");
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    --depth;
    return static_cast<int64_t>(number);
  });
  ASSERT_TRUE(client.Write("MESSAGE SEND 1 0 0\n"));
  EXPECT_EQ(Answer(client), "OK 1");
  EXPECT_EQ(Answer(client), "OK 2");
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(calls_, (std::vector<SinkCall>{{1, 0, 0}, {2, 0, 0}}));
}

TEST_F(InstanceServer, ARequestThatStopsTheServerEndsItsConnectionAndTheServerStartsAgain) {
  SetInstanceMessageSink([&](uint32_t number, int64_t wParam, int64_t lParam) {
    calls_.push_back({number, wParam, lParam});
    StopInstanceServer();
    return int64_t{0};
  });
  RawIpcClient other(socket_);
  ASSERT_TRUE(other.IsOpen());
  RawIpcClient client(socket_);
  ASSERT_TRUE(client.IsOpen());
  ASSERT_TRUE(client.Write("MESSAGE SEND 7 0 0\nMESSAGE POST 8 0 0\n"));
  EXPECT_TRUE(ClosedByServer(client));
  EXPECT_TRUE(ClosedByServer(other));
  EXPECT_EQ(calls_, (std::vector<SinkCall>{{7, 0, 0}}));
  EXPECT_FALSE(fs::exists(socket_));

  SetInstanceMessageSink([](uint32_t number, int64_t, int64_t) { return int64_t{number}; });
  ASSERT_TRUE(StartInstanceServer());
  RawIpcClient again(socket_);
  ASSERT_TRUE(again.Write("MESSAGE SEND 5 0 0\n"));
  EXPECT_EQ(Answer(again), "OK 5");
}

TEST_F(InstanceServer, AnAnswerLargerThanTheSocketTakesLeavesWholeBeforeTheNext) {
  DdeSource().item = std::string(1 << 20, 'w');
  RawIpcClient client(socket_);
  ASSERT_TRUE(client.IsOpen());
  const std::string hello = IpcLine({"HELLO", DdeApplicationName(), kDefaultDdeTopic});
  ASSERT_TRUE(client.Write(hello + "REQUEST L_DDE\nMESSAGE SEND 3 0 0\n"));
  EXPECT_EQ(Answer(client), "OK");
  const std::optional<std::string> item = Answer(client);
  ASSERT_TRUE(item);
  EXPECT_EQ(*item, "OK " + DdeSource().item);
  EXPECT_EQ(Answer(client), "OK 3");
}

// With no descriptor left for it, a waiting peer waits: the server pauses and
// accepts it once descriptors are free again, and serves it.
TEST_F(InstanceServer, APeerWaitingWhileNoDescriptorIsFreeIsServedAfterwards) {
  RawIpcClient client(socket_);
  ASSERT_TRUE(client.IsOpen());
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit exhausted = saved;
  // The limit is the lowest free number: no descriptor can be made.
  const int lowestFree = dup(0);
  ASSERT_GE(lowestFree, 0);
  close(lowestFree);
  exhausted.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &exhausted), 0);
  PumpFor(std::chrono::milliseconds(150));
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  ASSERT_TRUE(client.Write("MESSAGE SEND 1 2 3\n"));
  EXPECT_EQ(Answer(client), "OK 6");
}

// The sink lives in the display's code: a message that finds none loads it.
TEST_F(InstanceServer, WithoutASinkTheDisplaysCodeIsLoadedToSetOne) {
  struct LoaderScope {
    ~LoaderScope() { SetDisplayPartsLoader(nullptr); }
  } restore;
  int loads = 0;
  SetInstanceMessageSink(nullptr);
  SetDisplayPartsLoader([&loads] {
    ++loads;
    SetInstanceMessageSink([](uint32_t number, int64_t, int64_t) { return int64_t{number} * 2; });
    return true;
  });
  RawIpcClient client(socket_);
  ASSERT_TRUE(client.Write("MESSAGE SEND 21 0 0\nMESSAGE SEND 5 0 0\n"));
  EXPECT_EQ(Answer(client), "OK 42");
  EXPECT_EQ(Answer(client), "OK 10");
  EXPECT_EQ(loads, 1);

  // Code that is there from the start and set no sink: nothing takes the message.
  SetDisplayPartsLoader(nullptr);
  SetInstanceMessageSink(nullptr);
  ASSERT_TRUE(client.Write("MESSAGE SEND 9 9 9\n"));
  EXPECT_EQ(Answer(client), "OK 0");
}

}  // namespace
}  // namespace qz::test
