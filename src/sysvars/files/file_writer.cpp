#include "sysvars/files/file_writer.h"

#include <optional>

#include "core/expressions/date_text.h"
#include "core/state/sys_state.h"
#include "core/support/shared_helpers.h"
#include "reader/file_search.h"
#include "system/file_props/file_properties.h"
#include "system/file_props/file_times.h"
#include "system/folders/folder_watch.h"

namespace qz {
namespace {

// DATUM, DATUM.ERSTELLUNG, DATUM.ZUGRIFF: one time of an existing file or
// folder; a value that is no date changes nothing.
void SetFileTime(std::string_view property, const std::string& path, const std::string& value) {
  if (!FileExists(path)) return;
  const std::optional<DateTimeValue> date = ReadDateTime(value);
  if (!date) return;
  FileTimes times;
  if (property == "DATUM") times.lastWrite = *date;
  if (property == "DATUM.ERSTELLUNG") times.creation = *date;
  if (property == "DATUM.ZUGRIFF") times.lastAccess = *date;
  SetFileTimes(path, times);
}

// VERZEICHNISÜBERWACHUNG: a label adds a watch of the folder, no label disables
// the watches whose labels begin with the folder text ("*": every watch).
void SetFolderWatch(std::string folder, const std::string& label) {
  if (folder.empty()) folder = "*";
  std::string& list = SysState().DirWatchList;
  if (label.empty()) {
    DisableNameValue(list, folder);
  } else if (AddNameValue(list, folder, label)) {
    DirWatch().Renew();
  }
}

}  // namespace

void SetFileProps(const SysVarName& name, std::string& value, std::string&) {
  std::string property = name.property;
  TakeOuterParens(property);
  if (property == "SUCHEABBRECHEN") {
    SysState().SearchAbort = true;
  } else if (property == "EIGENSCHAFTENDIALOG") {
    ShowFileProperties(name.arguments);
  } else if (property ==
             "VERZEICHNIS\xDC"
             "BERWACHUNG") {
    SetFolderWatch(name.arguments, value);
  } else if (property == "DATUM" || property == "DATUM.ERSTELLUNG" || property == "DATUM.ZUGRIFF") {
    SetFileTime(property, name.arguments, value);
  }
}

}  // namespace qz
