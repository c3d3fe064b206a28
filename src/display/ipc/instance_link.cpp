#include "display/ipc/instance_link.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>
#include <algorithm>

#include "platform/ipc/ipc_folder.h"

namespace qz {
namespace {

constexpr int kConnectWriteMs = 1000;

// Runs the event loop until `done` holds or the deadline passes.
template <class Done>
bool PumpUntil(QLocalSocket& socket, const QDeadlineTimer& deadline, Done done) {
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 1, 50)));
    loop.exec();
  }
  return true;
}

}  // namespace

InstanceLink::InstanceLink() = default;
InstanceLink::~InstanceLink() = default;

bool InstanceLink::Open(const std::string& socketPath, int timeoutMs) {
  Close();
  socket_ = std::make_unique<QLocalSocket>();
  const QDeadlineTimer deadline(timeoutMs);
  socket_->connectToServer(QString::fromStdString(socketPath));
  QLocalSocket& socket = *socket_;
  const bool connected = PumpUntil(socket, deadline, [&socket] {
    return socket.state() == QLocalSocket::ConnectedState ||
           socket.state() == QLocalSocket::UnconnectedState;
  });
  if (!connected || socket.state() != QLocalSocket::ConnectedState ||
      !PeerIsSameUser(static_cast<int>(socket.socketDescriptor()))) {
    Close();
    return false;
  }
  return true;
}

bool InstanceLink::IsOpen() const {
  return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

bool InstanceLink::Send(const std::vector<std::string>& fields) {
  if (!IsOpen()) return false;
  const std::string line = IpcLine(fields);
  if (socket_->write(line.data(), static_cast<qint64>(line.size())) !=
      static_cast<qint64>(line.size())) {
    return false;
  }
  socket_->flush();
  // A post closes the link right after: what is written must leave first.
  if (socket_->bytesToWrite() > 0) socket_->waitForBytesWritten(kConnectWriteMs);
  return true;
}

std::optional<std::vector<std::string>> InstanceLink::Answer(int timeoutMs) {
  if (!socket_) return std::nullopt;
  const QDeadlineTimer deadline(timeoutMs);
  std::optional<std::string> line;
  QLocalSocket& socket = *socket_;
  PumpUntil(socket, deadline, [&] {
    // A peer that ended (BEENDEN) leaves the socket closed underneath: reading
    // it then only complains, so only what is there is read.
    const QByteArray bytes = socket.bytesAvailable() > 0 ? socket.readAll() : QByteArray();
    buffer_.Append(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    line = buffer_.TakeLine();
    return line.has_value() || buffer_.Broken() || socket.state() != QLocalSocket::ConnectedState;
  });
  if (!line) return std::nullopt;
  return IpcFields(*line);
}

std::optional<std::vector<std::string>> InstanceLink::Ask(const std::vector<std::string>& fields,
                                                          int timeoutMs) {
  if (!Send(fields)) return std::nullopt;
  return Answer(timeoutMs);
}

void InstanceLink::Close() {
  if (!socket_) return;
  socket_->abort();
  socket_.reset();
  buffer_ = IpcLineBuffer();
}

}  // namespace qz
