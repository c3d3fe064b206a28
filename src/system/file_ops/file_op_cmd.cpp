#include "system/file_ops/file_op_cmd.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/errors/error_report.h"
#include "model/script/run_state.h"
#include "model/script/script_context.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/files/dir_listing.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "reader/file_search.h"
#include "system/file_ops/rename_entry.h"
#include "system/file_ops/shell_file_operation.h"
#include "system/folders/folder_walk.h"

namespace qz {
namespace {

constexpr const char* kFileOpErrorTitle = "Fehler bei Dateioperation";

struct FileOpRequest {
  bool remove = false;   // L
  bool ask = false;      // Q
  bool toTrash = false;  // P
  std::string newName;   // N
  int32_t setMask = 0;
  int32_t clearMask = 0;
};

struct AttributeOption {
  char option;  // with "+" sets, otherwise clears
  char setter;  // always sets
  int32_t bit;
};

constexpr AttributeOption kAttributeOptions[] = {
    {'R', 'X', fileattr::kReadOnly},
    {'H', 'Y', fileattr::kHidden},
    {'S', 'Z', fileattr::kSystem},
    {'A', 'W', fileattr::kArchive},
};

// "+" takes the bit back out of the clear mask when it is there, else sets it;
// anything else clears it.
void AddAttribute(FileOpRequest& request, int32_t bit, bool set) {
  if (!set) {
    request.clearMask |= bit;
  } else if (request.clearMask & bit) {
    request.clearMask &= ~bit;
  } else {
    request.setMask |= bit;
  }
}

FileOpRequest ReadFileOpRequest(const clScriptLine& line) {
  FileOpRequest request;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    const char option = name.empty() ? '\0' : name.front();
    if (option == 'L') request.remove = true;
    if (option == 'Q') request.ask = true;
    if (option == 'P') request.toTrash = true;
    if (option == 'N') request.newName = value;
    for (const AttributeOption& attribute : kAttributeOptions) {
      if (option == attribute.option) AddAttribute(request, attribute.bit, value == "+");
      if (option == attribute.setter) AddAttribute(request, attribute.bit, true);
    }
  }
  return request;
}

void FailFileOp(int number) {
  PendingError& pending = Run().gError;
  pending.number = number;
  pending.text = ErrorDescription(number);
}

bool Check(bool done) {
  if (!done) FailFileOp(ErrnoToError(errno));
  return done;
}

void Delete(const std::string& path, const std::string& native, const FileOpRequest& request) {
  SetFileAttributes(native, fileattr::kNormal);
  if (request.toTrash) {
    const int32_t flags = shellop::kAllowUndo | (request.ask ? 0 : shellop::kNoConfirmation);
    const int32_t result = ShellFileOperation(shellop::kDelete, path, "", flags);
    if (result > 0) FailFileOp(result);
    return;
  }
  const int32_t attributes = GetFileAttributes(native);
  if (attributes >= 0 && (attributes & fileattr::kFolder)) {
    Check(rmdir(native.c_str()) == 0);
  } else {
    Check(unlink(native.c_str()) == 0);
  }
}

void Rename(const std::string& folder, const std::string& native, const std::string& newName) {
  SetFileAttributes(native, fileattr::kNormal);
  const std::string target =
      newName.find_first_of("\\/") == std::string::npos ? folder + newName : newName;
  if (const int failed = RenameEntry(native, target)) FailFileOp(failed);
}

void ChangeAttributes(const std::string& native, const FileOpRequest& request) {
  int32_t attributes = GetFileAttributes(native);
  if (attributes < 0) {
    FailFileOp(err::kFileNotFound);
    return;
  }
  if (request.setMask) attributes |= request.setMask;
  if (request.clearMask) attributes &= ~(fileattr::kFolder | request.clearMask);
  if (!SetFileAttributes(native, attributes)) FailFileOp(err::kPermissionDenied);
}

class FileOperation {
 public:
  FileOperation(std::string path, FileOpRequest request)
      : path_(std::move(path)), request_(std::move(request)) {
    std::string name = path_;
    SplitPath(name, folder_);
    pattern_ = name;
  }

  void Run() {
    if (request_.remove && request_.ask && !request_.toTrash &&
        MessageBox(path_ + "\r\nwirklich l\xF6schen?", "L\xF6schen", mb::kYesNo | mb::kIconError) !=
            mb::kAnswerYes) {
      return;
    }
    std::string nativeFolder;
    std::vector<DirEntry> entries =
        ListScriptFolder(folder_, {.pattern = pattern_, .filter = fileattr::kAny}, nativeFolder);
    std::erase_if(entries, [](const DirEntry& entry) { return entry.scriptName.starts_with('.'); });
    if (!request_.newName.empty() && entries.size() > 1) {
      ReportScriptError("Es k\xF6nnen nicht mehrere Dateien den selben Namen bekommen", kFileOpErrorTitle);
      return;
    }
    for (const DirEntry& entry : entries) {
      if (!Each(folder_ + entry.scriptName, nativeFolder + entry.name)) return;
    }
  }

 private:
  // False when the command ends here.
  bool Each(const std::string& path, const std::string& native) {
    for (;;) {
      qz::Run().gError.Clear();
      if (request_.remove) {
        Delete(path, native, request_);
      } else if (!request_.newName.empty()) {
        Rename(folder_, native, request_.newName);
      } else {
        ChangeAttributes(native, request_);
      }
      if (!qz::Run().gError.Pending()) break;
      if (!CurrentScript().ShowErrors) {
        qz::Run().gError.Clear();
        break;
      }
      const std::string text = request_.newName.empty() ? path : path + " => " + request_.newName;
      const int16_t answer = ReportScriptError(text, kFileOpErrorTitle, 0, false);
      if (answer == mb::kAnswerAbort) {
        qz::Run().gStop = true;
        return false;
      }
      if (answer != mb::kAnswerRetry) break;
    }
    walk_.LetEventsRun();
    return !qz::Run().gStop;
  }

  std::string path_;
  FileOpRequest request_;
  std::string folder_;
  std::string pattern_;
  FolderWalk walk_;
};

}  // namespace

int FileOpCmd(clScriptLine& line) {
  Run().gError.Clear();
  const std::string path = line.GetOption(" ", true);
  if (path.empty()) return 0;
  if (path.back() == '\\' || path.back() == '/' || path.back() == ':') {
    ReportScriptError("Ung\xFCltiger Dateiname:\r\n" + path, kFileOpErrorTitle);
    return 0;
  }
  FileOperation(path, ReadFileOpRequest(line)).Run();
  return 0;
}

}  // namespace qz
