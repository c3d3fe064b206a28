#pragma once
// gSysState: the values that commands and events leave for the system variables
// that read them, one field per value. The run preparation clears every field.
#include <cstdint>
#include <string>

#include "platform/runtime.h"

namespace qz {

struct SysStateRecord {
  // STANDARDOBJEKT: a CR LF list of object names; the last one is the default
  // object of the references that begin with ".".
  std::string DefaultObject;
  // POPUPMENÜ: the number of the item chosen in the last popup menu; 0 dismissed.
  int32_t PopupMenuChoice = 0;
  // EINGABEABGEBROCHEN: the last input box was cancelled.
  bool InputCancelled = false;
  // SUCHELISTE: the results of the file search, which appends to it; the file
  // search command empties it first.
  std::string SearchList;
  // SUCHEABBRECHEN: set to stop the file search under way.
  bool SearchAbort = false;
  // FENSTERNICHTSCHLIEßEN: a script window's "Schließen" routine keeps the window.
  bool KeepWindowOpen = false;
  // PROGRAMMNICHTBEENDEN: its "Schließen" routine keeps the program running.
  bool KeepProgramRunning = false;
};

inline SysStateRecord& SysState() { return Rt().Get<SysStateRecord>(); }

}  // namespace qz
