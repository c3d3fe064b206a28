// The display's parts as a module of the program. It is built from the layers
// from the display up and uses the layers below from the program that loads it,
// so both share one copy of every state; its one entry registers what a program
// of one piece registers at start.
#include "display/app/gui_application.h"
#include "display/session/session_bus.h"
#include "platform/app/display_gate.h"
#include "program/register_all.h"

extern "C" __attribute__((visibility("default"))) void quazor_register_display() {
  qz::SettleMissingSessionBus();
  qz::RegisterDisplayProgram();
  qz::SetDisplayStarter(qz::StartGuiApplication);
}
