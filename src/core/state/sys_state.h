#pragma once
// gSysState: the values that commands and events leave for the system variables
// that read them, one field per value. The run preparation clears every field.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime.h"

namespace qz {

struct SysStateRecord {
  // STANDARDOBJEKT: a CR LF list of upper-case object names used as a stack; the
  // last one is the default object of the references and assigned names that
  // begin with ".".
  std::string DefaultObjects;
  // FENSTERNICHTSCHLIEßEN and PROGRAMMNICHTBEENDEN: a window's close label asks
  // for the window to stay open, or for the program to go on when the last
  // visible window closes. The window-closing logic clears and reads them.
  bool KeepWindowOpen = false;
  bool KeepProgramRunning = false;
  // KEINSTANDBY: bits 1 and 2 refuse the power queries to suspend and to stand by.
  int16_t NoStandby = 0;
  // POPUPMENÜ: the number of the item chosen in the last popup menu; 0 dismissed.
  int32_t PopupMenuChoice = 0;
  // EINGABEABGEBROCHEN: the last input box was cancelled.
  bool InputCancelled = false;
  // SUCHELISTE: the results of the file search, which appends to it; the file
  // search command empties it first.
  std::string SearchList;
  // SUCHEABBRECHEN: set to stop the file search under way.
  bool SearchAbort = false;
  // SUCHEPFAD: the folder the file search entered last, with a trailing separator.
  std::string SearchPath;
  // DURCHSUCHTERORDNER: the folder the folder scan visits while its label runs.
  std::string ScannedFolder;
  // LETZTEGRÖßE and LETZTEANZAHLORDNER: the byte total and the folder count of
  // the last folder scan.
  int64_t LastScanSize = 0;
  int32_t LastScanFolderCount = 0;
  // SUCHZEILE: the number of the line the file-read command's pattern found; 0
  // while a pattern search has found nothing.
  int32_t SearchLine = 0;
  // LETZTERTIMER: the name of the script timer that ticked last.
  std::string LastTimerName;
  // VERZEICHNISÜBERWACHUNG: the folder watches as a name=value list (folder=label,
  // a disabled label begins with "#"), kept by AddNameValue and DisableNameValue.
  std::string DirWatchList;
  // The last change a folder watch handled: the change code, the paths of the
  // first and second item (a rename has both) and their names.
  int32_t LastDirEvent = 0;
  std::string LastDirPath;
  std::string LastDirItem;
  std::string LastDirPath2;
  std::string LastDirItem2;
  // AKTUELLESELEMENT: the text a stack's duplicate rule refused last, or the item
  // VERARBEITEMIT is processing; shared by all stacks.
  std::string StackElement;
  // BEARBEITE: the 1-based position (0: nothing found) and the length the last
  // text operation found; the text-operation command zeroes both when it starts.
  int32_t gEditOffset = 0;
  int32_t gEditLength = 0;
  // WINMESSAGEERGEBNIS: the answer to the last message WINMESSAGE sent.
  int32_t WinMessageResult = 0;
};

inline SysStateRecord& SysState() { return CurrentState<SysStateRecord>(); }

// The current default object: the last line of the STANDARDOBJEKT list, empty
// when the list is.
inline std::string_view CurrentDefaultObject() {
  const std::string_view objects = SysState().DefaultObjects;
  const size_t lineBreak = objects.rfind("\r\n");
  return lineBreak == std::string_view::npos ? objects : objects.substr(lineBreak + 2);
}

}  // namespace qz
