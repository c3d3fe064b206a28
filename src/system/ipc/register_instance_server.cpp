#include "system/ipc/register_instance_server.h"

#include "core/calls/label_calls.h"
#include "core/run/lifecycle.h"
#include "platform/app/core_application.h"
#include "platform/ipc/instance_sockets.h"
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
  // A peer is served only while events flow: the socket waits for them, and a
  // run that ends before letting any through never opens it. The sockets of
  // programs that are gone are cleared at every start all the same.
  lifecycle.onPrepareRun.push_back([] {
    RemoveStaleSockets();
    WhenEventsFirstDue([] { StartInstanceServer(); });
  });
  lifecycle.onEndProgram.push_back(StopInstanceServer);
  lifecycle.resumeSources.push_back(LivesOnPeers);
}

}  // namespace qz
