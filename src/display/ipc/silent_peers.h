#pragma once
// Peers that did not answer in time (a program stopped with Ctrl-Z, or busy in a
// long command) are remembered with the link that asked them. Until an answer
// or the end of the connection arrives there, requests pass them over at once,
// so such a program costs the asker its time-out once, not once per request.
#include <string>
#include <vector>

#include "display/ipc/instance_link.h"

namespace qz {

// One reply per path (see InstanceLink::AskEach), asking only the peers that are
// not silent; a silent one's reply holds neither link nor answer. A peer that
// took the request and let the time run out is silent from now on.
std::vector<InstanceLink::Reply> AskAnsweringPeers(const std::vector<std::string>& socketPaths,
                                                   const std::vector<std::string>& fields,
                                                   int timeoutMs);
// Waits at most timeoutMs for silent peers to answer again (at once when there
// are none); the paths of those that did, which are no longer silent.
std::vector<std::string> AwaitSilentPeers(int timeoutMs);

}  // namespace qz
