#pragma once
// The client end of a connection to another running instance: connect to its
// socket, check that it runs under our user, send request lines and wait for
// answer lines. Waiting lets the event loop run, so an instance that is asked
// while it asks (two instances calling each other) still answers.
#include <QElapsedTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ipc/instance_sockets.h"
#include "platform/ipc/ipc_lines.h"

class QLocalSocket;

namespace qz {

class InstanceLink {
 public:
  InstanceLink();
  ~InstanceLink();
  InstanceLink(const InstanceLink&) = delete;
  InstanceLink& operator=(const InstanceLink&) = delete;

  // False when nothing listens there, the peer runs under another user or the
  // time runs out.
  bool Open(const std::string& socketPath, int timeoutMs);
  bool IsOpen() const;
  // False when the link is closed or the fields do not fit a line (IpcFieldsFit).
  bool Send(const std::vector<std::string>& fields);
  // Send for a link closed right after: waits a moment for the bytes to leave.
  bool Post(const std::vector<std::string>& fields);
  // The next answer line's fields; nothing when the time runs out, the peer
  // goes away or sends a malformed or too long line.
  std::optional<std::vector<std::string>> Answer(int timeoutMs);
  // Send and Answer in one.
  std::optional<std::vector<std::string>> Ask(const std::vector<std::string>& fields,
                                              int timeoutMs);
  void Close();

  // Whether anything came since the last answer was taken: an answer line, or
  // the end of the connection. Does not wait.
  bool HasNews();
  // The peer's process id; 0 when the link is closed or it cannot be told.
  long PeerId() const;
  // Whether everything sent has left for the peer.
  bool AllSent() const;

  // Asks every peer the same request at once and waits for their answers
  // together: a peer is given up once it has been connecting, or has neither
  // taken bytes of the request nor answered, for timeoutMs, so a peer that is
  // stopped or busy holds the asker about that long once, holds no other peer
  // up, and a long request to a peer that reads it is not cut off. One reply
  // per path, in their order: the answer (nothing for a peer that was not
  // reached or did not answer), the link, open while the peer is connected, and
  // whether the peer took the request and let the time run out.
  struct Reply {
    std::unique_ptr<InstanceLink> link;
    std::optional<std::vector<std::string>> answer;
    bool timedOut = false;
  };
  static std::vector<Reply> AskEach(const std::vector<std::string>& socketPaths,
                                    const std::vector<std::string>& fields, int timeoutMs);
  // Lets the event loop run until one of the links has news or the time runs out.
  static void AwaitNews(const std::vector<InstanceLink*>& links, int timeoutMs);

 private:
  // Starts connecting; Connected or Unconnected once it has settled.
  void StartOpen(const std::string& socketPath);
  // Keeps the link when it connected to a peer of our user, else closes it.
  bool FinishOpen();
  // Takes what has arrived; true once the answer line is there or none can come.
  bool AnswerSettled(std::optional<std::string>& line);
  // The same with the answer's fields (nothing for a malformed line).
  bool TakeAnswer(std::optional<std::vector<std::string>>& answer);

  std::unique_ptr<QLocalSocket> socket_;
  IpcLineBuffer buffer_;
  // Since the peer last took bytes of a request or sent bytes of an answer.
  QElapsedTimer sinceProgress_;
};

}  // namespace qz
