#pragma once
// What a request from another instance does here: the verbs HELLO, EXECUTE,
// REQUEST, POKE and CLOSE of the DDE source, and MESSAGE, a window message for
// this instance. The listening end (instance_server.h) and this instance's own
// DDE command serve their requests through ServeIpcRequest.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qz {

// What a received window message does here: the answer of SEND. The display's
// code sets it (the service window's hub takes the message); tests set their own.
using MessageSink = std::function<int64_t(uint32_t number, int64_t wParam, int64_t lParam)>;
void SetInstanceMessageSink(MessageSink sink);
// Without a sink the display's code is loaded first, which sets one; 0 when
// none is set even then.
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
