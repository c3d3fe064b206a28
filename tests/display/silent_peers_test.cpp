// A peer that takes a request and does not answer in time is asked once: later
// requests pass it over without connecting, until it answers on the link that
// asked it; from then on it is asked again like any other. The peer here is a
// plain socket of the test that answers only when told.
#include "display/ipc/silent_peers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/unique_fd.h"
#include "platform/runtime.h"
#include "support/temp_tree.h"

namespace qz::test {
namespace {

constexpr int kShortMs = 100;

class SilentPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = tree_.Path("peer");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
    listening_.Reset(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0));
    ASSERT_EQ(bind(listening_.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listening_.Get(), 16), 0);
  }

  // Takes the connections made since the last call; how many there were.
  int TakeConnections() {
    int taken = 0;
    for (int fd; (fd = accept(listening_.Get(), nullptr, nullptr)) >= 0; ++taken) {
      connections_.emplace_back(fd);
    }
    return taken;
  }

  // Asks the peer once; whether it answered.
  bool Ask() {
    const std::vector<InstanceLink::Reply> replies =
        AskAnsweringPeers({path_}, {"HELLO", "quazor", "Stumm"}, kShortMs);
    return replies.size() == 1 && replies[0].answer.has_value();
  }

  TempTree tree_;
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  std::string path_;
  UniqueFd listening_;
  std::vector<UniqueFd> connections_;
};

TEST_F(SilentPeer, IsAskedOnceUntilItAnswersOnTheLinkThatAskedIt) {
  EXPECT_FALSE(Ask());
  EXPECT_EQ(TakeConnections(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Ask());
  EXPECT_EQ(TakeConnections(), 0);
  EXPECT_EQ(AwaitSilentPeers(0), std::vector<std::string>());

  // The request it was asked arrived whole; its answer makes it a peer like any other.
  char request[64] = {};
  ASSERT_GT(read(connections_[0].Get(), request, sizeof request - 1), 0);
  EXPECT_STREQ(request, "HELLO quazor Stumm\n");
  ASSERT_EQ(write(connections_[0].Get(), "NO\n", 3), 3);
  EXPECT_EQ(AwaitSilentPeers(5000), std::vector<std::string>{path_});
  EXPECT_FALSE(Ask());
  EXPECT_EQ(TakeConnections(), 1);
  // Silent again: passed over again.
  EXPECT_FALSE(Ask());
  EXPECT_EQ(TakeConnections(), 0);

  // A peer that went away is no longer silent either.
  connections_.clear();
  EXPECT_EQ(AwaitSilentPeers(5000), std::vector<std::string>{path_});
}

// A peer that never reads does not keep a long request in the asker's memory:
// the request is dropped (the peer finds its connection ended inside the line,
// which runs nothing), and a short request that asks nothing tells when the
// peer answers again.
TEST_F(SilentPeer, ALongRequestItDidNotReadIsDroppedForAShortProbe) {
  const std::string text(4 << 20, 'x');
  const std::vector<InstanceLink::Reply> replies =
      AskAnsweringPeers({path_}, {"MESSAGE", "SEND", "49152", "0", "0", text}, kShortMs);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_FALSE(replies[0].answer);
  ASSERT_EQ(TakeConnections(), 2);
  size_t received = 0;
  char chunk[65536];
  for (ssize_t got; (got = read(connections_[0].Get(), chunk, sizeof chunk)) > 0;) received += got;
  EXPECT_LT(received, text.size());
  EXPECT_GT(received, 0u);
  char probe[64] = {};
  ASSERT_GT(read(connections_[1].Get(), probe, sizeof probe - 1), 0);
  EXPECT_STREQ(probe, "HELLO  \n");
  EXPECT_FALSE(Ask());
  EXPECT_EQ(TakeConnections(), 0);
}

}  // namespace
}  // namespace qz::test
