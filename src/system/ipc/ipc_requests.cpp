#include "system/ipc/ipc_requests.h"

#include <charconv>

#include "core/state/last_message.h"
#include "platform/app/display_gate.h"
#include "platform/runtime.h"
#include "system/ipc/dde_source.h"

namespace qz {
namespace {

struct InstanceSinkState {
  MessageSink sink;
};

MessageSink& Sink() { return CurrentState<InstanceSinkState>().sink; }

const std::vector<std::string> kAnswerOk = {"OK"};
const std::vector<std::string> kAnswerNo = {"NO"};

template <class Number>
std::optional<Number> FieldNumber(const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "MESSAGE SEND|POST number wParam lParam [text]": with a text, lParam stands for
// the text, held here under a number of this program while the message is
// delivered.
std::optional<std::vector<std::string>> ServeMessage(const std::vector<std::string>& fields) {
  if (fields.size() != 5 && fields.size() != 6) return std::nullopt;
  const bool wait = fields[1] == "SEND";
  if (!wait && fields[1] != "POST") return std::nullopt;
  const auto number = FieldNumber<uint32_t>(fields[2]);
  const auto wParam = FieldNumber<int32_t>(fields[3]);
  const auto lParam = FieldNumber<int32_t>(fields[4]);
  if (!number || !wParam || !lParam) return std::nullopt;
  std::optional<HeldMessageText> text;
  if (fields.size() == 6) text.emplace(fields[5]);
  const int64_t result = DeliverInstanceMessage(*number, *wParam, text ? text->Address() : *lParam);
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
    return session.linked ? kAnswerOk : kAnswerNo;
  }
  if (verb == "EXECUTE") {
    if (fields.size() != 2) return std::nullopt;
    if (!session.linked) return kAnswerNo;
    DdeExecute(fields[1], beforeEnd);
    return kAnswerOk;
  }
  if (verb == "REQUEST") {
    if (fields.size() != 2) return std::nullopt;
    const std::optional<std::string> value = session.linked ? DdeRequest(fields[1]) : std::nullopt;
    if (!value) return kAnswerNo;
    return std::vector<std::string>{"OK", *value};
  }
  if (verb == "POKE") {
    if (fields.size() != 3) return std::nullopt;
    return session.linked && DdePoke(fields[1], fields[2]) ? kAnswerOk : kAnswerNo;
  }
  if (verb == "CLOSE") {
    if (fields.size() != 1) return std::nullopt;
    if (!session.linked) return kAnswerNo;
    session.linked = false;
    DdeLinkClosed();
    return kAnswerOk;
  }
  return std::nullopt;
}

}  // namespace

void SetInstanceMessageSink(MessageSink sink) { Sink() = std::move(sink); }

int64_t DeliverInstanceMessage(uint32_t number, int64_t wParam, int64_t lParam) {
  // The service window's hub lives in the display's code; loading it sets the sink.
  if (!Sink()) NeedDisplayParts();
  // A copy: the message's labels may set another sink while this one runs.
  const MessageSink sink = Sink();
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
