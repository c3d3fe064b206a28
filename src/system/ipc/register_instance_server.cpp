#include "system/ipc/register_instance_server.h"

#include "core/calls/label_calls.h"
#include "core/run/lifecycle.h"
#include "platform/ipc/message_numbers.h"
#include "services/system_service.h"
#include "system/ipc/dde_source.h"
#include "system/ipc/instance_server.h"

namespace qz {
namespace {

bool LivesOnPeers() {
  if (DdeSource().topicSet) return true;
  for (const char* label :
       {"DDE_Befehl", "DDE_Text", "DDE_Ende", "ExterneMeldungEmpfangen", "Message_Empfang_*"}) {
    if (FindLabel(label) >= 0) return true;
  }
  return false;
}

}  // namespace

void RegisterInstanceServer() {
  System().RegisterWindowMessage = RegisterMessageName;
  LifecycleHooks& lifecycle = Lifecycle();
  lifecycle.onPrepareRun.push_back([] { StartInstanceServer(); });
  lifecycle.onEndProgram.push_back(StopInstanceServer);
  lifecycle.resumeSources.push_back(LivesOnPeers);
}

}  // namespace qz
