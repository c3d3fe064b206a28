#include "system/ini/ini_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "platform/text/text.h"
#include "system/files/file_io.h"
#include "system/files/file_turn.h"

namespace qz {
namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, as editors make files

bool NamesAFolder(std::string_view name) {
  return name.find_first_of("\\/:") != std::string_view::npos;
}

// The one buffer the files are read into, so a script that reads or changes one
// file again and again does not allocate and touch new memory each time.
struct IniBuffer {
  std::string text;
};

std::string& Buffer() { return CurrentState<IniBuffer>().text; }

}  // namespace

std::optional<std::string> IniFilePath(const std::string& scriptName) {
  if (NamesAFolder(scriptName)) return MapPath(scriptName);
  const std::string folder = WindowsFolder();
  if (folder.empty() || scriptName.find('\0') != std::string::npos) return std::nullopt;
  const std::string exact = folder + AnsiToUtf8(scriptName);
  struct stat info;
  if (lstat(exact.c_str(), &info) == 0) return exact;
  // Another case of the name, unless the folder's own name has characters a
  // script path cannot hold.
  const std::string scriptFolder = ToScriptPath(folder);
  if (AnsiToUtf8(scriptFolder) == folder) return MapPath(scriptFolder + scriptName);
  return exact;
}

const std::string* ReadIniText(const std::string& nativePath) {
  std::string& text = Buffer();
  return ReadFileBounded(nativePath, kMaxIniBytes, text) == ReadStatus::kOk ? &text : nullptr;
}

bool EditIniFile(const std::string& nativePath, const std::function<bool(std::string&)>& edit) {
  const FileTurn turn(nativePath);
  // The file is replaced, not written, so the folder's rights alone would let
  // a change through; a file the user may not write stays as it is.
  if (!turn.Granted() || WriteRefused(nativePath)) return false;
  std::string& text = Buffer();
  const ReadStatus status = ReadFileBounded(nativePath, kMaxIniBytes, text);
  if (status != ReadStatus::kOk && status != ReadStatus::kMissing) return false;
  if (!edit(text)) return false;
  return ReplaceFile(nativePath, text, kNewFileMode, WriterLock::kHeld);
}

}  // namespace qz
