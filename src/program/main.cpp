// The program: a Qt application on one thread that hands its command line to the
// run time. Qt sees none of the script's arguments, so none of them can change
// Qt's own settings.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "display/x11/display_check.h"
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

// Without a usable display, scripts still run (servers, CI): Qt's offscreen
// platform. Qt's own platforms end the process when their display fails, so the
// display is tried first; one that is named but cannot be opened is said once.
void ChooseQtPlatform() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (chosen && *chosen) return;
  const std::optional<std::string> unusable = qz::UnusableDisplay();
  if (!unusable) return;
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "quazor: cannot open the display \"%s\"; running without a display\n",
                 unusable->c_str());
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace

int main(int argc, char** argv) {
  ChooseQtPlatform();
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
