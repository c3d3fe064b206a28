#pragma once
// The writer's single keywords that act on the system:
//
//   PFAD, AKTPFAD    the current folder; an empty value or a missing folder
//                    changes nothing
//   WINDOWSABOUT     "text;title": the about box of the system
//   NUMMERWÄHLEN     "number;called party;comment;application": hands tel:number
//                    to the desktop's telephony application
//
// Those that need the desktop (the clock, set through the system bus; keys sent;
// pictures saved) are in
// window_sysvars/writer/desktop_actions.h.
#include <string>

#include "core/writers/sysvar_name.h"

namespace qz {

void WriteCurrentFolder(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteWindowsAbout(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteDialNumber(const SysVarName& name, std::string& value, std::string& originalValue);

// Fills the rows of these keywords.
void RegisterSystemActions();

}  // namespace qz
