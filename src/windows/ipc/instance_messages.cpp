#include "windows/ipc/instance_messages.h"

#include <cstdlib>
#include <vector>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "core/expressions/whole_numbers.h"
#include "core/state/last_message.h"
#include "core/state/sys_state.h"
#include "core/writers/writer_table.h"
#include "display/ipc/instance_link.h"
#include "display/ipc/silent_peers.h"
#include "model/text/splitters.h"
#include "platform/ipc/ipc_lines.h"
#include "platform/ipc/message_numbers.h"
#include "platform/text/number.h"
#include "services/window_service.h"
#include "system/ipc/dde_source.h"
#include "system/ipc/ipc_requests.h"
#include "windows/forms/form.h"
#include "windows/forms/handles.h"
#include "windows/ipc/dde_client_cmd.h"
#include "windows/service/service_window.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

constexpr int kConnectMs = 1000;
constexpr int64_t kBroadcastWindow = 0;

int64_t SendToHub(uint32_t number, int64_t wParam, int64_t lParam) {
  if (HookDeclined()) return 0;
  bool processed = false;
  int64_t result = 0;
  ServiceWindow().Form_Message(number, wParam, lParam, processed, result);
  return result;
}

int64_t SendToOwnWindows(uint32_t number, int64_t wParam, int64_t lParam) {
  // A copy of the handles: a label may close windows meanwhile.
  std::vector<int64_t> handles;
  for (const auto& [handle, form] : forms::Handles().forms) handles.push_back(handle);
  int64_t result = 0;
  for (const int64_t handle : handles) {
    if (forms::Form* form = forms::FormByHandle(handle)) result = form->Send(number, wParam, lParam);
  }
  return result;
}

std::optional<int32_t> EvaluatedInt32(const std::string& text) {
  if (text.find_first_of("0123456789") == std::string::npos) return std::nullopt;
  try {
    return ExprInt32(text);
  } catch (...) {
    return std::nullopt;  // out of range: nothing is sent
  }
}

bool Quoted(const std::string& part) {
  return part.size() >= 2 && part.front() == '"' && part.back() == '"';
}

void WriteInstanceMessage(const std::string& value, bool wait) {
  const std::optional<int32_t> number = InstanceMessageValue(value);
  const uint32_t id = ServiceWindow().gQzMessageId;
  if (!number || id == 0) return;
  SendToOtherInstances(id, OwnInstanceId(), *number, wait);
}

}  // namespace

std::optional<int32_t> InstanceMessageValue(const std::string& value) {
  return EvaluatedInt32(value);
}

int64_t SendToOtherInstances(uint32_t number, int64_t wParam, int64_t lParam, bool wait,
                             const std::optional<std::string>& text) {
  std::vector<std::string> request = {"MESSAGE", wait ? "SEND" : "POST", std::to_string(number),
                                      std::to_string(wParam), std::to_string(lParam)};
  if (text) request.push_back(*text);
  std::vector<std::string> paths;
  for (const InstanceSocket& peer : OtherInstances()) paths.push_back(peer.path);
  if (!wait) {
    for (const std::string& path : paths) {
      InstanceLink link;
      if (link.Open(path, kConnectMs)) link.Post(request);
    }
    return 0;
  }
  int64_t result = 0;
  for (const InstanceLink::Reply& reply : AskAnsweringPeers(paths, request, kPeerAnswerMs)) {
    const auto& answer = reply.answer;
    if (answer && answer->size() == 2 && (*answer)[0] == "OK") {
      result = std::strtoll((*answer)[1].c_str(), nullptr, 10);
    }
  }
  return result;
}

int64_t SendWinMessage(const std::string& value) {
  std::string window;
  std::string number;
  std::string wParam;
  std::string lParam;
  SplitParams(value, window, number, wParam, lParam, true);
  if (lParam.empty()) return 0;
  // A quoted lParam is the text between the quotes: it travels as text, held
  // under a number that stands for it while the message is sent.
  std::optional<std::string> text;
  std::optional<HeldMessageText> held;
  if (Quoted(lParam)) {
    text = lParam.substr(1, lParam.size() - 2);
    held.emplace(*text);
  }
  const std::optional<int32_t> handle = EvaluatedInt32(window);
  const std::optional<int32_t> message = EvaluatedInt32(number);
  const std::optional<int32_t> w = EvaluatedInt32(wParam);
  const std::optional<int32_t> l = held ? held->Address() : EvaluatedInt32(lParam);
  if (!handle || !message || !w || !l) return 0;
  const auto uMsg = static_cast<uint32_t>(*message);
  if (*handle != kBroadcastWindow) {
    forms::Form* form = forms::FormByHandle(*handle);
    return form ? form->Send(uMsg, *w, *l) : 0;
  }
  int64_t result = SendToOwnWindows(uMsg, *w, *l);
  if (const int64_t hub = SendToHub(uMsg, *w, *l); hub != 0) result = hub;
  // Only registered numbers reach other programs; the others mean something
  // else to every program.
  if (uMsg >= kFirstRegisteredMessage && uMsg <= kLastRegisteredMessage) {
    // A text too long to travel reaches no other program, and the script is told.
    if (text && !IpcFieldsFit({*text})) {
      ReportScriptError("Fehler bei WINMESSAGE", "Fehler", 0, true, 0, IpcTooLongText());
      return result;
    }
    if (const int64_t peers = SendToOtherInstances(uMsg, *w, *l, true, text); peers != 0) {
      result = peers;
    }
  }
  return result;
}

void RegisterInstanceMessages() {
  WindowService& windows = Windows();
  windows.LastDdeText = [] { return DdeSource().text; };
  windows.DdeTopicName = [] { return DdeSource().topic; };
  SetInstanceMessageSink(SendToHub);
  RegisterKeywordWriter("EXTERNEMELDUNG", [](const SysVarName&, std::string& value, std::string&) {
    WriteInstanceMessage(value, true);
  });
  RegisterKeywordWriter("EXTERNEMELDUNGP", [](const SysVarName&, std::string& value, std::string&) {
    WriteInstanceMessage(value, false);
  });
  RegisterKeywordWriter("WINMESSAGE", [](const SysVarName&, std::string& value, std::string&) {
    SysState().WinMessageResult = static_cast<int32_t>(SendWinMessage(value));
  });
  RegisterKeywordWriter("DDE", [](const SysVarName&, std::string& value, std::string&) {
    DdeSource().item = value;
  });
  RegisterKeywordWriter("DDENAME", [](const SysVarName&, std::string& value, std::string&) {
    DdeSource().topic = value;
    DdeSource().topicSet = true;
  });
  RegisterDdeCommand();
}

}  // namespace qz
