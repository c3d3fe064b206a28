#include "display/register_display.h"

#include "display/dialogs/register_dialogs.h"
#include "display/register_desktop_display.h"
#include "display/register_display_system.h"
#include "display/run/register_run_display.h"

namespace qz {

void InstallDisplayProviders() {
  RegisterDisplayDialogs();
  InstallDesktopProviders();
}

void RegisterDisplay() {
  RegisterDisplayDialogs();
  RegisterDisplaySystem();
  RegisterDesktopDisplay();
  RegisterRunDisplay();
}

}  // namespace qz
