#pragma once
// Installs the automation objects: command 9, the ACTIVEX and OLEOBJEKT
// categories, the element references to ActiveX elements, and the factory that
// the windows' hosted controls are made with.
namespace qz {

void RegisterAutomation();

}  // namespace qz
