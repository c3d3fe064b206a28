#pragma once
// The listening end: one local socket per instance in the instance folder, named
// by the process id, that only our user may connect to. Each connection is
// checked for our user id before anything is read, reads whole lines and serves
// them one after the other (ipc_requests.h); a malformed or too long line or an
// unknown verb closes the connection and runs nothing. Qt's event loop drives
// it through socket notifiers, so it needs Qt Core alone.
namespace qz {

// Starts listening (once); false without an instance folder or a socket.
bool StartInstanceServer();
// Stops listening, closes every connection and removes the socket.
void StopInstanceServer();

// While one lives, this program waits for the answer of another (the process
// id) to a DDE request of its own. A DDE request of that very program that
// would have to wait for a label of this one to end is refused at once: the
// label may be the one waiting, and both would wait until the time-out.
class AwaitingPeer {
 public:
  explicit AwaitingPeer(long pid);
  ~AwaitingPeer();
  AwaitingPeer(const AwaitingPeer&) = delete;
  AwaitingPeer& operator=(const AwaitingPeer&) = delete;

 private:
  long pid_;
};

}  // namespace qz
