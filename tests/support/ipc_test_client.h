#pragma once
// A raw client of the instance socket for tests: plain POSIX calls, so it also
// works in a forked child that runs under another user id.
#include <optional>
#include <string>

namespace qz::test {

class RawIpcClient {
 public:
  // Connects to the socket; IsOpen() tells whether it worked.
  explicit RawIpcClient(const std::string& socketPath);
  ~RawIpcClient();
  RawIpcClient(const RawIpcClient&) = delete;
  RawIpcClient& operator=(const RawIpcClient&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Writes all bytes; false when the peer closed.
  bool Write(const std::string& bytes);
  // Tells the peer that nothing more is sent; answers can still be read.
  void EndWriting();
  // Ends both directions at once: a write blocked in another thread returns.
  void Abort();
  // The next line without LF; nothing when the peer closes or nothing comes in
  // the time.
  std::optional<std::string> ReadLine(int timeoutMs);
  // True when the peer has closed the connection within the time.
  bool ClosedByPeer(int timeoutMs);

 private:
  int fd_ = -1;
  std::string pending_;
};

}  // namespace qz::test
