// The folder command (11): the first of the options A, L, I, C chooses the action.
#include <string>

#include "commands/inline/inline_commands.h"
#include "core/errors/error_report.h"
#include "model/script/script_line.h"
#include "services/system_service.h"

namespace qz {
namespace {

struct FolderAction {
  const char* option;
  bool create;         // MakePath; otherwise DeleteDirectory
  int16_t deleteMode;  // 0 only when empty, -1 with its contents, 1 its contents only
  const char* text;    // names the action in the error report
};

constexpr FolderAction kActions[] = {
    {"A", true, 0, "Anlegen"},
    {"L", false, 0, "L\xF6schen (wenn leer)"},
    {"I", false, -1, "L\xF6schen samt Inhalt"},
    {"C", false, 1, "L\xF6schen"},
};

bool Perform(const FolderAction& action, const std::string& path) {
  if (action.create) return System().MakePath(path);
  std::string target = path;
  int16_t mode = action.deleteMode;
  return System().DeleteDirectory(target, mode);
}

}  // namespace

int FolderCmd(clScriptLine& line) {
  std::string path = line.GetOption(" ", true);
  if (!path.empty() && path.back() == '\\') path.pop_back();
  for (const FolderAction& action : kActions) {
    if (!line.OptionPresent(action.option)) continue;
    if (!Perform(action, path)) {
      ReportScriptError(std::string(action.text) + " des Verzeichnisses\r\n" + path, "Fehler");
    }
    return 0;
  }
  return 0;
}

}  // namespace qz
