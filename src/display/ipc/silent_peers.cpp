#include "display/ipc/silent_peers.h"

#include <map>
#include <memory>

#include "platform/runtime.h"

namespace qz {
namespace {

constexpr int kProbeConnectMs = 100;

struct SilentPeersState {
  // By socket path: the link whose request the peer has not answered.
  std::map<std::string, std::unique_ptr<InstanceLink>> silent;
};

SilentPeersState& SilentPeerTable() { return CurrentState<SilentPeersState>(); }

// Forgets the peers that answered again or went away; their paths.
std::vector<std::string> ForgetAnswered() {
  std::vector<std::string> answered;
  std::erase_if(SilentPeerTable().silent, [&answered](const auto& entry) {
    if (!entry.second->HasNews()) return false;
    answered.push_back(entry.first);
    return true;
  });
  return answered;
}

// The link that tells when a silent peer answers again. A request that has not
// left whole is dropped, not kept waiting for a peer that may never read it: a
// short request that asks nothing takes its place.
std::unique_ptr<InstanceLink> Probe(const std::string& path, std::unique_ptr<InstanceLink> asked) {
  if (asked->AllSent()) return asked;
  asked.reset();
  auto probe = std::make_unique<InstanceLink>();
  if (!probe->Open(path, kProbeConnectMs) || !probe->Send({"HELLO", "", ""})) return nullptr;
  return probe;
}

}  // namespace

std::vector<InstanceLink::Reply> AskAnsweringPeers(const std::vector<std::string>& socketPaths,
                                                   const std::vector<std::string>& fields,
                                                   int timeoutMs) {
  ForgetAnswered();
  auto& silent = SilentPeerTable().silent;
  std::vector<std::string> asked;
  for (const std::string& path : socketPaths) {
    if (!silent.contains(path)) asked.push_back(path);
  }
  std::vector<InstanceLink::Reply> askedReplies = InstanceLink::AskEach(asked, fields, timeoutMs);
  std::vector<InstanceLink::Reply> replies(socketPaths.size());
  size_t next = 0;
  for (size_t i = 0; i < socketPaths.size(); ++i) {
    if (next == asked.size() || asked[next] != socketPaths[i]) continue;
    InstanceLink::Reply& reply = askedReplies[next++];
    if (reply.timedOut && reply.link->IsOpen()) {
      if (auto probe = Probe(socketPaths[i], std::move(reply.link))) {
        silent[socketPaths[i]] = std::move(probe);
      }
    } else {
      replies[i] = std::move(reply);
    }
  }
  return replies;
}

std::vector<std::string> AwaitSilentPeers(int timeoutMs) {
  std::vector<InstanceLink*> links;
  for (const auto& [path, link] : SilentPeerTable().silent) links.push_back(link.get());
  InstanceLink::AwaitNews(links, timeoutMs);
  return ForgetAnswered();
}

}  // namespace qz
