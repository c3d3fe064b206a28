// The program: a Qt application on one thread that hands its command line to the
// run time. It runs on Qt Core until a script first needs the display, so a
// script that shows nothing starts without Qt's GUI. Qt sees none of the
// script's arguments, so none of them can change Qt's own settings.
#include <exception>

#include "display/app/gui_application.h"
#include "display/session/session_bus.h"
#include "platform/app/core_application.h"
#include "platform/app/display_gate.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/process/process_end.h"
#include "program/command_line.h"
#include "program/program_entry.h"
#include "program/register_all.h"

namespace {

// A fault that escapes the start-up (before the run catches faults line by line).
[[noreturn]] void FailStartUp(const std::exception& fault) {
  const auto* scriptFault = dynamic_cast<const qz::ScriptFault*>(&fault);
  qz::MessageBox(scriptFault ? scriptFault->Text() : qz::ErrorDescription(qz::err::kIllegalCall),
                 qz::kEntryTitle, qz::mb::kIconError);
  qz::EndProcess(qz::kStartFailed);
}

}  // namespace

int main(int argc, char** argv) {
  qz::RawCommandLine() = qz::RawCommandLineFrom(argc, argv);
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  qz::StartCoreApplication(qtArgc, qtArgv);
  qz::SettleMissingSessionBus();
  qz::SetDisplayStarter(qz::StartGuiApplication);
  qz::RegisterAll();
  try {
    qz::Main();
  } catch (const std::exception& fault) {
    FailStartUp(fault);
  }
  qz::LiveOnEvents();
}
