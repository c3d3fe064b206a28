// The program: a Qt application on one thread that hands its command line to the
// run time. It runs on Qt Core until a script first needs the display, and loads
// the display's parts (a module) only then, so a script that shows nothing
// starts without Qt's GUI libraries. Qt sees none of the script's arguments, so
// none of them can change Qt's own settings.
#include <exception>

#include "platform/app/core_application.h"
#include "platform/dialogs/dialog_log.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/process/process_end.h"
#include "platform/text/user_locale.h"
#include "program/command_line.h"
#include "program/display_parts_loader.h"
#include "program/display_stand_ins.h"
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
  qz::AnchorDialogLogToStartFolder();
  qz::RawCommandLine() = qz::RawCommandLineFrom(argc, argv);
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  qz::StartCoreApplication(qtArgc, qtArgv);
  qz::FollowUserLocale();
  qz::RegisterBase();
  qz::InstallDisplayStandIns();
  qz::LoadDisplayPartsFromModule();
  try {
    qz::Main();
  } catch (const std::exception& fault) {
    FailStartUp(fault);
  }
  qz::LiveOnEvents();
}
