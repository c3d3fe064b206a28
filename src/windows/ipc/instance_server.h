#pragma once
// The listening end: one local socket per instance in the instance folder, named
// by the process id. Each connection is checked for our user id, reads whole
// lines and serves the verbs HELLO, EXECUTE, REQUEST, POKE, CLOSE and MESSAGE; a
// malformed or too long line or an unknown verb closes the connection and runs
// nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qz {

// Starts listening (once); false without an instance folder.
bool StartInstanceServer();
// Stops listening and removes the socket.
void StopInstanceServer();

// What a received window message does here: the answer of SEND. Tests and the
// registration set it; by default the service window's hub takes it.
using MessageSink = std::function<int64_t(uint32_t number, int64_t wParam, int64_t lParam)>;
void SetInstanceMessageSink(MessageSink sink);
int64_t DeliverInstanceMessage(uint32_t number, int64_t wParam, int64_t lParam);

// One request served against this instance; the answer fields (empty: none is
// sent, for POST). Nothing means the connection must be closed.
struct IpcSession {
  bool linked = false;  // HELLO accepted
};
std::optional<std::vector<std::string>> ServeIpcRequest(IpcSession& session,
                                                         const std::vector<std::string>& fields,
                                                         const std::function<void()>& beforeEnd);

}  // namespace qz
