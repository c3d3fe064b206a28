// The options are walked in their stored order, so that a later one overrides an
// earlier one (a title before F gives way to F's title, one after it wins), and a
// repeated M, U or S adds its flag value once more, as the classic flag word did.
#include "system/dialogs/choose_file_cmd.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/text/splitters.h"
#include "platform/dialogs/common_dialogs.h"
#include "platform/dialogs/default_pointer.h"
#include "platform/fault.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "services/system_service.h"
#include "system/dialogs/browse_for_folder.h"
#include "system/script_variable.h"

namespace qz {
namespace {

constexpr int32_t kConfirmOverwrite = 0x2;
constexpr int32_t kAllowMultiple = 0x200;
constexpr int32_t kFileMustExist = 0x1000;
// Explorer style, keep the current folder, hide the read-only box.
constexpr int32_t kStartFlags = 0x8000C;
constexpr int kCancelledError = 1;

struct FileChoice {
  bool folderDialog = false;
  bool save = false;
  bool cancelGivesEmpty = false;
  int32_t flags = kStartFlags;
  int32_t browseFlags = 0;
  std::string title = "Datei w\xE4hlen";
  std::string start;
  std::string filter;
};

FileChoice ReadOptions(const clScriptLine& line) {
  FileChoice choice;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    if (name.empty()) continue;
    switch (UpperChar(name[0])) {
      case 'F':
        choice.folderDialog = true;
        choice.title = "Verzeichnis w\xE4hlen";
        break;
      case 'T':
        choice.title = value;
        break;
      case 'V':
        choice.start = value;
        break;
      case 'E':
        choice.filter = FileFilterText(value);
        break;
      case 'M':
        choice.flags += kFileMustExist;
        break;
      case 'U':
        choice.flags += kAllowMultiple;
        break;
      case 'S':
        choice.save = true;
        choice.flags += kConfirmOverwrite;
        break;
      case 'C':
        choice.cancelGivesEmpty = true;
        break;
      case 'D':
        choice.browseFlags = kBrowseShowFiles;
        break;
      default:
        break;
    }
  }
  return choice;
}

bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

std::string ParentOf(const std::string& path) {
  const size_t cut = path.rfind('/');
  if (cut == std::string::npos) return {};
  return cut == 0 ? std::string("/") : path.substr(0, cut);
}

std::string NameIn(const std::string& folder, const std::string& path) {
  if (ParentOf(path) != folder) return path;
  return path.substr(path.rfind('/') + 1);
}

// Several files: the folder, then each name, each in double quotes, joined by
// ";". A file outside the first one's folder keeps its whole path.
std::string ChosenFilesText(const std::vector<std::string>& files) {
  const std::string folder = ParentOf(files.front());
  std::string text = "\"" + ToScriptPath(folder) + "\"";
  for (const std::string& file : files) text += ";\"" + ToScriptPath(NameIn(folder, file)) + "\"";
  return text;
}

std::string ChooseFile(const FileChoice& choice) {
  FileDialogRequest request;
  request.title = choice.title;
  request.filter = choice.filter;
  request.mode = choice.save ? FileDialogRequest::Mode::kSave : FileDialogRequest::Mode::kOpen;
  request.multiple = (choice.flags & kAllowMultiple) != 0;
  request.mustExist = (choice.flags & kFileMustExist) != 0;
  request.confirmOverwrite = (choice.flags & kConfirmOverwrite) != 0;
  if (EndsWithSeparator(choice.start)) {
    request.initialFolder = ExistingFolderOr(choice.start);
  } else {
    request.initialFolder = CurrentFolder();
    if (!choice.start.empty()) request.startName = MapPath(choice.start).value_or("");
  }
  const std::vector<std::string> files = FileDialog(request);
  if (files.empty()) return {};
  if (request.multiple && files.size() > 1) return ChosenFilesText(files);
  return ToScriptPath(files.front());
}

std::string ChooseFolder(const FileChoice& choice) {
  std::string folder = BrowseForFolder(choice.start, {}, choice.title, choice.browseFlags);
  if (!folder.empty()) AddBackslash(folder);
  return folder;
}

}  // namespace

std::string FileFilterText(std::string_view items) {
  std::string filter;
  size_t start = 0;
  while (start <= items.size()) {
    const size_t end = std::min(items.find('\\', start), items.size());
    std::string_view item = TrimBlanks(items.substr(start, end - start));
    start = end + 1;
    if (item.empty()) continue;
    const size_t equals = item.find('=');
    std::string_view name = item;
    std::string_view pattern = item;
    if (equals != std::string_view::npos) {
      name = TrimBlanks(item.substr(0, equals));
      pattern = TrimBlanks(item.substr(equals + 1));
    }
    filter.append(name).append("|").append(pattern).append("|");
  }
  return filter.empty() ? std::string("Alle Dateien|*.*|") : filter;
}

int ChooseFileCmd(clScriptLine& line) {
  const std::string variable = line.GetOption("=", true);
  const FileChoice choice = ReadOptions(line);
  std::string chosen;
  {
    DefaultPointer pointer;
    chosen = choice.folderDialog ? ChooseFolder(choice) : ChooseFile(choice);
  }
  PendingError& pending = Run().gError;
  if (chosen.empty() && !choice.cancelGivesEmpty) {
    pending.number = kCancelledError;
    pending.text = ErrorDescription(kCancelledError);
    return 0;
  }
  pending.Clear();
  SetScriptVar(variable, chosen);
  return 0;
}

void RegisterFileDialogs() {
  System().BrowseForFolder = [](const std::string& start, const std::string& title) {
    return BrowseForFolder(start, {}, title, 0);
  };
}

}  // namespace qz
