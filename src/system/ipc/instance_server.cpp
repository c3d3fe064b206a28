#include "system/ipc/instance_server.h"

#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/core_application.h"
#include "platform/ipc/instance_sockets.h"
#include "platform/ipc/ipc_folder.h"
#include "platform/ipc/ipc_lines.h"
#include "platform/ipc/local_socket.h"
#include "platform/runtime.h"
#include "system/ipc/ipc_requests.h"

namespace qz {
namespace {

// Bytes taken from a connection at a time. A line is handed out, or found too
// long, before more is read, so a peer that floods us costs no more than this
// beyond the longest line.
constexpr size_t kReceiveChunk = 64 * 1024;

const std::vector<std::string> kAnswerBeforeEnd = {"OK"};
const std::vector<std::string> kAnswerRefused = {"NO"};

// A notifier is disabled at once but deleted by the event loop: it may be the
// one whose signal is being delivered right now.
struct DeleteNotifierLater {
  void operator()(QSocketNotifier* notifier) const {
    notifier->setEnabled(false);
    notifier->deleteLater();
  }
};
using Notifier = std::unique_ptr<QSocketNotifier, DeleteNotifierLater>;

// One accepted connection. The request being served holds it too, so labels
// that close it or stop the server leave it valid, only closed.
struct ServedConnection {
  UniqueFd fd;
  // After the descriptor, so that they are gone before it is closed.
  Notifier reader;
  Notifier writer;  // made once an answer cannot leave at once
  IpcLineBuffer received;
  std::string unsent;
  IpcSession session;
  long peerPid = 0;
  // A request read while another's labels run, waiting for its turn; nothing
  // more is read from the connection meanwhile.
  std::optional<std::string> waiting;
  bool serving = false;  // a request runs; its labels may run the event loop
  bool ended = false;    // the peer sends nothing more

  bool Open() const { return fd.Valid(); }
};
using ConnectionPtr = std::shared_ptr<ServedConnection>;

constexpr int kAcceptPauseMs = 100;

struct InstanceServerState {
  ~InstanceServerState() {
    if (listenFd.Valid()) unlink(path.c_str());
  }

  UniqueFd listenFd;
  Notifier acceptor;
  std::string path;
  std::vector<ConnectionPtr> connections;
  // Requests that run labels take turns: one whose labels run holds the turn,
  // and those that arrive meanwhile wait here in the order they came.
  bool turnTaken = false;
  std::deque<ConnectionPtr> turns;
  bool servingTurns = false;
  // The programs whose answers this one waits for (AwaitingPeer).
  std::vector<long> awaitedPeers;
};

InstanceServerState& ServerState() { return CurrentState<InstanceServerState>(); }

void ServeLines(const ConnectionPtr& connection);
void OnWritable(const ConnectionPtr& connection);

Notifier WatchConnection(const ConnectionPtr& connection, QSocketNotifier::Type type,
                         void (*handler)(const ConnectionPtr&)) {
  Notifier notifier(new QSocketNotifier(connection->fd.Get(), type));
  // Weak: the connection owns the notifier, and a closed one must not be kept.
  const std::weak_ptr<ServedConnection> watched = connection;
  QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [watched, handler] {
    if (const ConnectionPtr held = watched.lock()) handler(held);
  });
  return notifier;
}

void CloseConnection(ServedConnection& connection) {
  connection.reader.reset();
  connection.writer.reset();
  connection.fd.Reset();
  connection.unsent.clear();
  std::erase_if(ServerState().connections,
                [&connection](const ConnectionPtr& each) { return each.get() == &connection; });
}

// Sends what the socket takes now; the rest leaves when it has room again.
void FlushAnswers(const ConnectionPtr& connection) {
  ServedConnection& served = *connection;
  Transfer sent = Transfer::kMoved;
  while (!served.unsent.empty() && sent == Transfer::kMoved) {
    sent = SendSome(served.fd.Get(), served.unsent);
  }
  // A peer that reads no more does not get its answers.
  if (sent == Transfer::kEnded) served.unsent.clear();
  if (served.unsent.empty()) {
    if (served.writer) served.writer->setEnabled(false);
    return;
  }
  if (!served.writer) {
    served.writer = WatchConnection(connection, QSocketNotifier::Write, OnWritable);
  }
  served.writer->setEnabled(true);
}

void SendAnswer(const ConnectionPtr& connection, const std::vector<std::string>& fields) {
  if (fields.empty() || !connection->Open()) return;
  connection->unsent += IpcLine(fields);
  FlushAnswers(connection);
}

void OnWritable(const ConnectionPtr& connection) {
  FlushAnswers(connection);
  // The next requests waited for the answer to leave.
  if (connection->unsent.empty()) ServeLines(connection);
}

// The next complete line, reading only as much as it takes; nothing when no line
// is complete yet, the line is too long or the peer has ended.
std::optional<std::string> NextLine(ServedConnection& served) {
  std::string chunk;
  while (true) {
    if (std::optional<std::string> line = served.received.TakeLine()) return line;
    if (served.received.Broken() || served.ended) return std::nullopt;
    chunk.clear();
    const Transfer got = ReceiveSome(served.fd.Get(), chunk, kReceiveChunk);
    if (got == Transfer::kWouldBlock) return std::nullopt;
    if (got == Transfer::kEnded) {
      served.ended = true;
      return std::nullopt;
    }
    served.received.Append(chunk);
  }
}

// Serves one line; false when the connection is closed now.
bool ServeLine(const ConnectionPtr& connection, const std::string& line) {
  const std::optional<std::vector<std::string>> fields = IpcFields(line);
  std::optional<std::vector<std::string>> answer;
  if (fields && !fields->empty()) {
    const auto beforeEnd = [connection] { SendAnswer(connection, kAnswerBeforeEnd); };
    answer = ServeIpcRequest(connection->session, *fields, beforeEnd);
  }
  // The labels may have closed the connection or stopped the server.
  if (!connection->Open()) return false;
  if (!answer) {
    CloseConnection(*connection);
    return false;
  }
  SendAnswer(connection, *answer);
  return true;
}

std::string_view Verb(const std::string& line) {
  return std::string_view(line).substr(0, line.find(' '));
}

// Linking and reading the item run no script code: they are answered at once,
// even while labels run. Every other request may run labels.
bool RunsLabels(const std::string& line) {
  const std::string_view verb = Verb(line);
  return verb != "HELLO" && verb != "REQUEST";
}

// A DDE request of a program this one waits for cannot wait for its turn (see
// AwaitingPeer). A message can: its sender does not wait long for the answer.
bool MustNotWait(const ServedConnection& connection, const std::string& line) {
  const std::vector<long>& awaited = ServerState().awaitedPeers;
  return Verb(line) != "MESSAGE" && connection.peerPid != 0 &&
         std::find(awaited.begin(), awaited.end(), connection.peerPid) != awaited.end();
}

// Serves a line that holds the turn; false when the connection is closed now.
bool ServeTurn(const ConnectionPtr& connection, const std::string& line) {
  InstanceServerState& state = ServerState();
  state.turnTaken = true;
  const bool open = ServeLine(connection, line);
  // The server may be gone; its state is still there to clear.
  ServerState().turnTaken = false;
  return open;
}

// Serves the line now when it may run at once; otherwise it waits for its turn
// behind those before it. False when the connection serves nothing more now.
bool ServeOrQueue(const ConnectionPtr& connection, const std::string& line) {
  InstanceServerState& state = ServerState();
  if (!RunsLabels(line)) return ServeLine(connection, line);
  if (!state.turnTaken && state.turns.empty()) return ServeTurn(connection, line);
  if (MustNotWait(*connection, line)) {
    SendAnswer(connection, kAnswerRefused);
    return connection->Open();
  }
  connection->waiting = line;
  state.turns.push_back(connection);
  return false;
}

void ResumeReading(const ConnectionPtr& connection) {
  ServedConnection& served = *connection;
  if (!served.Open() || served.waiting) return;
  if (served.received.Broken()) return CloseConnection(served);
  // An answer still leaving holds the next requests back (see OnWritable).
  if (!served.unsent.empty()) return;
  if (served.ended) return CloseConnection(served);
  served.reader->setEnabled(true);
}

void ServeTurns();

void ServeLines(const ConnectionPtr& connection) {
  ServedConnection& served = *connection;
  // A request whose labels run the event loop lets this connection's next bytes
  // wait until it is done, and so does one waiting for its turn.
  if (served.serving || served.waiting || !served.Open()) return;
  served.serving = true;
  served.reader->setEnabled(false);
  while (served.Open() && served.unsent.empty()) {
    const std::optional<std::string> line = NextLine(served);
    if (!line || !ServeOrQueue(connection, *line)) break;
  }
  served.serving = false;
  ResumeReading(connection);
  ServeTurns();
}

// Serves the waiting requests in the order they came, once no labels of a
// request run; each connection then goes on with what it sent after.
void ServeTurns() {
  InstanceServerState& state = ServerState();
  if (state.servingTurns) return;
  state.servingTurns = true;
  while (!ServerState().turnTaken && !ServerState().turns.empty()) {
    const ConnectionPtr next = ServerState().turns.front();
    ServerState().turns.pop_front();
    const std::string line = std::move(*next->waiting);
    next->waiting.reset();
    if (!next->Open()) continue;
    next->serving = true;
    const bool open = ServeTurn(next, line);
    next->serving = false;
    if (open) ServeLines(next);
  }
  ServerState().servingTurns = false;
}

// Out of descriptors (or memory), the waiting connection stays waiting and the
// socket stays readable: accepting pauses a moment instead of spinning.
void PauseAccepting() {
  QSocketNotifier* acceptor = ServerState().acceptor.get();
  if (!acceptor) return;
  acceptor->setEnabled(false);
  QTimer::singleShot(kAcceptPauseMs, acceptor, [acceptor] { acceptor->setEnabled(true); });
}

void AcceptConnections() {
  InstanceServerState& state = ServerState();
  // A request served here may stop the server.
  while (state.listenFd.Valid()) {
    UniqueFd fd = AcceptWaiting(state.listenFd.Get());
    if (!fd.Valid()) {
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        PauseAccepting();
      }
      return;
    }
    if (!PeerIsSameUser(fd.Get())) continue;
    auto connection = std::make_shared<ServedConnection>();
    connection->fd = std::move(fd);
    connection->peerPid = PeerProcessId(connection->fd.Get());
    connection->reader = WatchConnection(connection, QSocketNotifier::Read, ServeLines);
    state.connections.push_back(connection);
    ServeLines(connection);
  }
}

}  // namespace

bool StartInstanceServer() {
  InstanceServerState& state = ServerState();
  if (state.listenFd.Valid()) return true;
  const std::string path = OwnSocketPath();
  if (path.empty()) return false;
  // A socket of the same number is left by a process that is gone, and so is
  // every other whose process is gone: cleared now, not only once a later
  // program looks for others.
  unlink(path.c_str());
  RemoveStaleSockets();
  UniqueFd fd = ListenOwnerOnly(path);
  if (!fd.Valid()) return false;
  Application();
  state.acceptor.reset(new QSocketNotifier(fd.Get(), QSocketNotifier::Read));
  QObject::connect(state.acceptor.get(), &QSocketNotifier::activated, state.acceptor.get(),
                   [] { AcceptConnections(); });
  state.listenFd = std::move(fd);
  state.path = path;
  return true;
}

void StopInstanceServer() {
  InstanceServerState& state = ServerState();
  if (!state.listenFd.Valid()) return;
  state.acceptor.reset();
  state.listenFd.Reset();
  unlink(state.path.c_str());
  // The connections end with the server; a request still running finds its own closed.
  // Requests still waiting for their turn are not taken: their peers see the
  // connection end without an answer.
  state.turns.clear();
  const std::vector<ConnectionPtr> open = std::exchange(state.connections, {});
  for (const ConnectionPtr& connection : open) CloseConnection(*connection);
}

AwaitingPeer::AwaitingPeer(long pid) : pid_(pid) { ServerState().awaitedPeers.push_back(pid); }

AwaitingPeer::~AwaitingPeer() {
  std::vector<long>& awaited = ServerState().awaitedPeers;
  const auto found = std::find(awaited.begin(), awaited.end(), pid_);
  if (found != awaited.end()) awaited.erase(found);
}

}  // namespace qz
