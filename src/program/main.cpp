// The program: a Qt application on one thread that hands its command line to the
// run time. Qt sees none of the script's arguments, so none of them can change
// Qt's own settings.
#include <QApplication>
#include <cstdlib>
#include <exception>

#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/process/process_end.h"
#include "platform/process/session_bus.h"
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
  // Without a display, scripts still run (servers, CI): Qt's offscreen platform.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
      !std::getenv("QT_QPA_PLATFORM")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  qz::RawCommandLine() = qz::RawCommandLineFrom(argc, argv);
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);
  qz::SettleMissingSessionBus();
  qz::RegisterAll();
  try {
    qz::Main();
  } catch (const std::exception& fault) {
    FailStartUp(fault);
  }
  qz::LiveOnEvents();
}
