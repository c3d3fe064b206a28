#include "windows/ipc/instance_server.h"

#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <charconv>
#include <memory>

#include "platform/ipc/ipc_folder.h"
#include "platform/ipc/ipc_lines.h"
#include "platform/runtime.h"
#include "system/ipc/dde_source.h"

namespace qz {
namespace {

struct InstanceServerState {
  std::unique_ptr<QLocalServer> server;
  std::string path;
  MessageSink sink;
};

InstanceServerState& ServerState() { return Rt().Get<InstanceServerState>(); }

const std::vector<std::string> kOk = {"OK"};
const std::vector<std::string> kNo = {"NO"};

template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::vector<std::string>> ServeMessage(const std::vector<std::string>& fields) {
  if (fields.size() != 5) return std::nullopt;
  const bool wait = fields[1] == "SEND";
  if (!wait && fields[1] != "POST") return std::nullopt;
  const auto number = ParseNumber<uint32_t>(fields[2]);
  const auto wParam = ParseNumber<int32_t>(fields[3]);
  const auto lParam = ParseNumber<int32_t>(fields[4]);
  if (!number || !wParam || !lParam) return std::nullopt;
  const int64_t result = DeliverInstanceMessage(*number, *wParam, *lParam);
  if (!wait) return std::vector<std::string>();
  return std::vector<std::string>{"OK", std::to_string(result)};
}

std::optional<std::vector<std::string>> ServeDde(IpcSession& session,
                                                 const std::vector<std::string>& fields,
                                                 const std::function<void()>& beforeEnd) {
  const std::string& verb = fields[0];
  if (verb == "HELLO") {
    if (fields.size() != 3) return std::nullopt;
    session.linked = DdeAcceptsLink(fields[1], fields[2]);
    return session.linked ? kOk : kNo;
  }
  if (verb == "EXECUTE") {
    if (fields.size() != 2) return std::nullopt;
    if (!session.linked) return kNo;
    DdeExecute(fields[1], beforeEnd);
    return kOk;
  }
  if (verb == "REQUEST") {
    if (fields.size() != 2) return std::nullopt;
    const std::optional<std::string> value = session.linked ? DdeRequest(fields[1]) : std::nullopt;
    if (!value) return kNo;
    return std::vector<std::string>{"OK", *value};
  }
  if (verb == "POKE") {
    if (fields.size() != 3) return std::nullopt;
    return session.linked && DdePoke(fields[1], fields[2]) ? kOk : kNo;
  }
  if (verb == "CLOSE") {
    if (fields.size() != 1) return std::nullopt;
    if (!session.linked) return kNo;
    session.linked = false;
    DdeLinkClosed();
    return kOk;
  }
  return std::nullopt;
}

struct Connection {
  QPointer<QLocalSocket> socket;
  IpcLineBuffer buffer;
  IpcSession session;
  bool serving = false;
};

void Answer(QLocalSocket& socket, const std::vector<std::string>& fields) {
  if (fields.empty()) return;
  const std::string line = IpcLine(fields);
  socket.write(line.data(), static_cast<qint64>(line.size()));
  socket.flush();
}

void ServeLines(const std::shared_ptr<Connection>& connection) {
  // A request that runs labels may let this connection's next bytes arrive; they
  // wait until the request is done.
  if (connection->serving) return;
  connection->serving = true;
  while (connection->socket) {
    const QByteArray bytes = connection->socket->readAll();
    connection->buffer.Append(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    const std::optional<std::string> line = connection->buffer.TakeLine();
    if (!line) break;
    std::optional<std::vector<std::string>> fields = IpcFields(*line);
    std::optional<std::vector<std::string>> answer;
    if (fields && !fields->empty()) {
      const auto beforeEnd = [connection] {
        if (connection->socket) Answer(*connection->socket, kOk);
      };
      answer = ServeIpcRequest(connection->session, *fields, beforeEnd);
    }
    // The labels may have closed the connection: only the guarded pointer is used.
    if (!connection->socket) break;
    if (!answer) {
      connection->socket->abort();
      break;
    }
    Answer(*connection->socket, *answer);
  }
  if (connection->socket && connection->buffer.Broken()) connection->socket->abort();
  connection->serving = false;
}

void Accept(QLocalServer& server) {
  while (QLocalSocket* socket = server.nextPendingConnection()) {
    if (!PeerIsSameUser(static_cast<int>(socket->socketDescriptor()))) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto connection = std::make_shared<Connection>();
    connection->socket = socket;
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [connection] {
      const std::shared_ptr<Connection> keep = connection;
      ServeLines(keep);
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    ServeLines(connection);
  }
}

}  // namespace

bool StartInstanceServer() {
  InstanceServerState& state = ServerState();
  if (state.server) return true;
  const std::string path = OwnSocketPath();
  if (path.empty()) return false;
  // A socket of the same number is left by a process that is gone.
  QLocalServer::removeServer(QString::fromStdString(path));
  auto server = std::make_unique<QLocalServer>();
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(QString::fromStdString(path))) return false;
  QLocalServer* raw = server.get();
  QObject::connect(raw, &QLocalServer::newConnection, raw, [raw] { Accept(*raw); });
  state.server = std::move(server);
  state.path = path;
  return true;
}

void StopInstanceServer() {
  InstanceServerState& state = ServerState();
  if (!state.server) return;
  state.server->close();
  state.server.reset();
  unlink(state.path.c_str());
}

void SetInstanceMessageSink(MessageSink sink) { ServerState().sink = std::move(sink); }

int64_t DeliverInstanceMessage(uint32_t number, int64_t wParam, int64_t lParam) {
  const MessageSink& sink = ServerState().sink;
  return sink ? sink(number, wParam, lParam) : 0;
}

std::optional<std::vector<std::string>> ServeIpcRequest(IpcSession& session,
                                                         const std::vector<std::string>& fields,
                                                         const std::function<void()>& beforeEnd) {
  if (fields.empty()) return std::nullopt;
  if (fields.front() == "MESSAGE") return ServeMessage(fields);
  return ServeDde(session, fields, beforeEnd);
}

}  // namespace qz
