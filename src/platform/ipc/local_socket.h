#pragma once
// Local stream sockets on plain POSIX calls, for the listening end of the
// instance folder: a descriptor that is closed exactly once, a listening socket
// that only our user may connect to, and accept, receive and send that never
// block and never raise SIGPIPE. Every descriptor is close-on-exec, so programs
// that a script starts do not hold our connections open.
#include <cstddef>
#include <string>

#include "platform/files/unique_fd.h"

namespace qz {

// A non-blocking socket listening at the path, whose file only the owner may
// connect to; an invalid one when the path is too long or the socket cannot be
// made there. A file already at the path is not removed.
UniqueFd ListenOwnerOnly(const std::string& path);
// The next connection waiting at the listening socket, non-blocking; an invalid
// one when none is waiting or accepting fails.
UniqueFd AcceptWaiting(int listenFd);

enum class Transfer {
  kMoved,       // bytes went through
  kWouldBlock,  // nothing can move now
  kEnded,       // the peer closed (receiving) or the connection failed
};
// Appends what has arrived, at most `limit` bytes.
Transfer ReceiveSome(int fd, std::string& received, size_t limit);
// Sends from the front of `unsent` what the socket takes now and removes it there.
Transfer SendSome(int fd, std::string& unsent);

}  // namespace qz
