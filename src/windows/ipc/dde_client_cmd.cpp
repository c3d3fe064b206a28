#include "windows/ipc/dde_client_cmd.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/errors/error_report.h"
#include "core/run/dispatch.h"
#include "core/substitution/substitution.h"
#include "display/ipc/instance_link.h"
#include "display/ipc/silent_peers.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "system/ipc/dde_source.h"
#include "system/ipc/instance_server.h"
#include "system/ipc/ipc_requests.h"

namespace qz {
namespace {

// The link time-out: 100 tenths of a second.
constexpr int kLinkTimeoutMs = 10000;
// How long a running program may take to say whether it serves the link: a
// program that is stopped or busy in a long command is passed over, or each
// command would wait the whole link time-out for it.
constexpr int kDiscoveryTimeoutMs = 500;
constexpr int kItemPumps = 20;
constexpr int kExecutePumps = 10;

// The classic numbers: no application answered the link, it refused the
// request, or its answer did not come in time.
constexpr int32_t kNoDdeServer = 282;
constexpr int32_t kDdeRefused = 285;
constexpr int32_t kDdeTimeout = 286;

struct DdeFailure {
  int32_t number = kNoDdeServer;
  std::string text;  // more than the number says
};

void Pump(int times) {
  for (int i = 0; i < times; ++i) QCoreApplication::processEvents();
}

// One link, to another instance over its socket or to this one in process.
class DdeLink {
 public:
  // Finds the most recently started instance that accepts the link, asking all
  // at once. When no running one does, a program that was silent before gets
  // its time to answer again: the link may be meant for it.
  bool Open(const std::string& application, const std::string& topic) {
    Close();
    if (DdeAcceptsLink(application, topic)) {
      self_ = true;
      session_.linked = true;
      return true;
    }
    // One time-out for the search, whichever peers it waits for.
    const QDeadlineTimer deadline(kDiscoveryTimeoutMs);
    std::vector<std::string> paths;
    for (const InstanceSocket& peer : OtherInstances()) paths.push_back(peer.path);
    if (OpenFirstTaker(paths, application, topic)) return true;
    const auto left = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0));
    return OpenFirstTaker(AwaitSilentPeers(left), application, topic);
  }
  bool IsOpen() const { return self_ || remote_; }
  // The answer's payload ("" when it has none); a failure raises.
  std::string Ask(const std::vector<std::string>& request) {
    std::optional<std::vector<std::string>> answer;
    if (self_) {
      answer = ServeIpcRequest(session_, request, {});
    } else if (remote_) {
      if (!IpcFieldsFit(request)) throw DdeFailure{kDdeRefused, IpcTooLongText()};
      const AwaitingPeer awaiting(remote_->PeerId());
      answer = remote_->Ask(request, kLinkTimeoutMs);
    }
    if (!answer) {
      // A peer that let the time run out is not asked to close the link too.
      remote_.reset();
      throw DdeFailure{kDdeTimeout, {}};
    }
    if (answer->empty() || (*answer)[0] != "OK") throw DdeFailure{kDdeRefused, {}};
    return answer->size() > 1 ? (*answer)[1] : std::string();
  }
  void Close() {
    if (IsOpen()) {
      try {
        Ask({"CLOSE"});
      } catch (const DdeFailure&) {
        // A peer that went away has closed the link itself.
      }
    }
    self_ = false;
    session_ = {};
    remote_.reset();
  }

 private:
  bool OpenFirstTaker(const std::vector<std::string>& paths, const std::string& application,
                      const std::string& topic) {
    for (InstanceLink::Reply& reply :
         AskAnsweringPeers(paths, {"HELLO", application, topic}, kDiscoveryTimeoutMs)) {
      if (reply.answer && *reply.answer == std::vector<std::string>{"OK"}) {
        remote_ = std::move(reply.link);
        return true;
      }
    }
    return false;
  }

  bool self_ = false;
  IpcSession session_;
  std::unique_ptr<InstanceLink> remote_;
};

void RunOptions(clScriptLine& line, std::string main, DdeLink& link) {
  std::string application;
  std::string item;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    switch (name.empty() ? ' ' : name[0]) {
      case 'K':
        main = "[" + main + "]";
        break;
      case 'X':
        application = value;
        break;
      case 'T':
        if (!link.Open(application, value)) throw DdeFailure();
        break;
      case 'I':
        item = value;
        Pump(kItemPumps);
        break;
      case 'E':
        Pump(kExecutePumps);
        if (!link.IsOpen()) throw DdeFailure();
        link.Ask({"EXECUTE", main});
        break;
      case 'R': {
        if (!link.IsOpen()) throw DdeFailure();
        const std::string reply = link.Ask({"REQUEST", item});
        DdeSource().item = reply;
        DdeSource().text = reply;
        break;
      }
      case 'P':
        if (!link.IsOpen()) throw DdeFailure();
        DdeSource().item = main;
        link.Ask({"POKE", item, main});
        break;
      default:
        break;
    }
  }
}

}  // namespace

int DdeCmd(clScriptLine& line) {
  const std::string main = SubstVars(line.MainPara());
  DdeSourceState& source = DdeSource();
  source.gDdeBusy = true;
  source.item.clear();
  source.text.clear();
  DdeLink link;
  std::optional<DdeFailure> failure;
  try {
    RunOptions(line, main, link);
  } catch (const DdeFailure& caught) {
    failure = caught;
  }
  DdeSource().gDdeBusy = false;
  link.Close();
  if (failure) {
    ReportScriptError("DDE-Fehler", "Fehler", 0, true, failure->number, failure->text);
  }
  return 0;
}

void RegisterDdeCommand() { Dispatch().commands[kDdeCommand] = DdeCmd; }

}  // namespace qz
