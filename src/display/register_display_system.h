#pragma once
// The system services that need the display libraries (the clipboard formats of
// scripts, fonts, the power requests to logind, the icons of launchers): their
// hooks in the base layers' state are filled here, so the base reaches them only
// through those hooks.
namespace qz {

void RegisterDisplaySystem();

}  // namespace qz
