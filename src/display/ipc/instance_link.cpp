#include "display/ipc/instance_link.h"

#include <poll.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>
#include <algorithm>

#include "platform/ipc/ipc_folder.h"

namespace qz {
namespace {

constexpr int kConnectWriteMs = 1000;
// However steadily a peer takes a long request, AskEach waits no longer than this.
constexpr int kSteadyPeerMs = 10000;

// Runs the event loop until `done` holds or the deadline passes; any news on
// one of the sockets lets `done` look again.
template <class Done>
bool PumpUntil(const std::vector<QLocalSocket*>& sockets, const QDeadlineTimer& deadline,
               Done done) {
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (QLocalSocket* socket : sockets) {
      QObject::connect(socket, &QLocalSocket::readyRead, &loop, &QEventLoop::quit);
      QObject::connect(socket, &QLocalSocket::connected, &loop, &QEventLoop::quit);
      QObject::connect(socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
      QObject::connect(socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    }
    timer.start(static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 1, 50)));
    loop.exec();
  }
  return true;
}

bool Settled(const QLocalSocket& socket) {
  return socket.state() == QLocalSocket::ConnectedState ||
         socket.state() == QLocalSocket::UnconnectedState;
}

}  // namespace

InstanceLink::InstanceLink() = default;
InstanceLink::~InstanceLink() = default;

void InstanceLink::StartOpen(const std::string& socketPath) {
  Close();
  socket_ = std::make_unique<QLocalSocket>();
  sinceProgress_.start();
  // The socket belongs to the link: the connections end with it.
  QObject::connect(socket_.get(), &QLocalSocket::bytesWritten, [this] { sinceProgress_.start(); });
  QObject::connect(socket_.get(), &QLocalSocket::readyRead, [this] { sinceProgress_.start(); });
  socket_->connectToServer(QString::fromStdString(socketPath));
}

bool InstanceLink::FinishOpen() {
  if (!socket_ || socket_->state() != QLocalSocket::ConnectedState ||
      !PeerIsSameUser(static_cast<int>(socket_->socketDescriptor()))) {
    Close();
    return false;
  }
  return true;
}

bool InstanceLink::Open(const std::string& socketPath, int timeoutMs) {
  StartOpen(socketPath);
  QLocalSocket& socket = *socket_;
  const bool settled =
      PumpUntil({&socket}, QDeadlineTimer(timeoutMs), [&socket] { return Settled(socket); });
  if (!settled) Close();
  return FinishOpen();
}

bool InstanceLink::IsOpen() const {
  return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

bool InstanceLink::Send(const std::vector<std::string>& fields) {
  if (!IsOpen() || !IpcFieldsFit(fields)) return false;
  const std::string line = IpcLine(fields);
  if (socket_->write(line.data(), static_cast<qint64>(line.size())) !=
      static_cast<qint64>(line.size())) {
    return false;
  }
  socket_->flush();
  sinceProgress_.start();
  return true;
}

bool InstanceLink::Post(const std::vector<std::string>& fields) {
  if (!Send(fields)) return false;
  // The link closes right after: what is written must leave first.
  if (socket_->bytesToWrite() > 0) socket_->waitForBytesWritten(kConnectWriteMs);
  return true;
}

bool InstanceLink::AnswerSettled(std::optional<std::string>& line) {
  QLocalSocket& socket = *socket_;
  // A peer that ended (BEENDEN) leaves the socket closed underneath: reading it
  // then only complains, so only what is there is read.
  const QByteArray bytes = socket.bytesAvailable() > 0 ? socket.readAll() : QByteArray();
  buffer_.Append(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  line = buffer_.TakeLine();
  return line.has_value() || buffer_.Broken() || socket.state() != QLocalSocket::ConnectedState;
}

bool InstanceLink::TakeAnswer(std::optional<std::vector<std::string>>& answer) {
  std::optional<std::string> line;
  const bool settled = AnswerSettled(line);
  if (line) answer = IpcFields(*line);
  return settled;
}

std::optional<std::vector<std::string>> InstanceLink::Answer(int timeoutMs) {
  if (!socket_) return std::nullopt;
  std::optional<std::string> line;
  PumpUntil({socket_.get()}, QDeadlineTimer(timeoutMs), [&] { return AnswerSettled(line); });
  if (!line) return std::nullopt;
  return IpcFields(*line);
}

std::optional<std::vector<std::string>> InstanceLink::Ask(const std::vector<std::string>& fields,
                                                          int timeoutMs) {
  if (!Send(fields)) return std::nullopt;
  return Answer(timeoutMs);
}

bool InstanceLink::HasNews() {
  if (!IsOpen() || socket_->bytesAvailable() > 0) return true;
  // The event loop may not have run since the peer wrote: the descriptor tells.
  pollfd watched{static_cast<int>(socket_->socketDescriptor()), POLLIN, 0};
  return poll(&watched, 1, 0) > 0;
}

long InstanceLink::PeerId() const {
  return IsOpen() ? PeerProcessId(static_cast<int>(socket_->socketDescriptor())) : 0;
}

bool InstanceLink::AllSent() const { return !socket_ || socket_->bytesToWrite() == 0; }

std::vector<InstanceLink::Reply> InstanceLink::AskEach(const std::vector<std::string>& socketPaths,
                                                       const std::vector<std::string>& fields,
                                                       int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  std::vector<Reply> replies(socketPaths.size());
  std::vector<QLocalSocket*> sockets;
  for (size_t i = 0; i < replies.size(); ++i) {
    replies[i].link = std::make_unique<InstanceLink>();
    replies[i].link->StartOpen(socketPaths[i]);
    sockets.push_back(replies[i].link->socket_.get());
  }
  PumpUntil(sockets, deadline, [&sockets] {
    return std::all_of(sockets.begin(), sockets.end(),
                       [](const QLocalSocket* socket) { return Settled(*socket); });
  });
  // Only the links that took the request wait for an answer.
  std::vector<size_t> asked;
  sockets.clear();
  for (size_t i = 0; i < replies.size(); ++i) {
    InstanceLink& link = *replies[i].link;
    if (link.FinishOpen() && link.Send(fields)) {
      asked.push_back(i);
      sockets.push_back(link.socket_.get());
    } else {
      link.Close();
    }
  }
  // A peer is given up once it has neither taken bytes of the request nor sent
  // any of its answer for the time: a long request that a peer reads on is not
  // cut off.
  std::vector<bool> settled(replies.size(), false);
  std::vector<bool> givenUp(replies.size(), false);
  PumpUntil(sockets, QDeadlineTimer(std::max(timeoutMs, kSteadyPeerMs)), [&] {
    bool all = true;
    for (const size_t i : asked) {
      InstanceLink& link = *replies[i].link;
      if (!settled[i] && !givenUp[i]) settled[i] = link.TakeAnswer(replies[i].answer);
      if (!settled[i] && link.sinceProgress_.hasExpired(timeoutMs)) givenUp[i] = true;
      all = all && (settled[i] || givenUp[i]);
    }
    return all;
  });
  for (const size_t i : asked) replies[i].timedOut = !settled[i];
  return replies;
}

void InstanceLink::AwaitNews(const std::vector<InstanceLink*>& links, int timeoutMs) {
  if (links.empty()) return;
  std::vector<QLocalSocket*> sockets;
  for (InstanceLink* link : links) {
    if (link->socket_) sockets.push_back(link->socket_.get());
  }
  PumpUntil(sockets, QDeadlineTimer(timeoutMs), [&links] {
    return std::any_of(links.begin(), links.end(),
                       [](InstanceLink* link) { return link->HasNews(); });
  });
}

void InstanceLink::Close() {
  if (!socket_) return;
  socket_->abort();
  socket_.reset();
  buffer_ = IpcLineBuffer();
}

}  // namespace qz
