#include <fstream>
#include <optional>

#include "core/run/run_preparation.h"
#include "extensions/extension_scripts/xtension.h"
#include "extensions/plugins/plugin_discovery.h"
#include "model/script/command_numbers.h"
#include "model/script/script_context.h"
#include "model/script/script_line.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "platform/libraries/code_folders.h"
#include "platform/libraries/owner_only.h"
#include "platform/runtime.h"
#include "platform/text/text.h"
#include "reader/script_reader.h"
#include "system/files/file_listing.h"

namespace qz {
namespace {

constexpr std::string_view kScriptEnding = ".QZ4";
constexpr std::string_view kProgramEnding = ".EXE";
constexpr std::string_view kCarriedScriptMark = "QZ4";

// The last three bytes of a file; nothing when it cannot be read or is shorter.
std::optional<std::string> LastThreeBytes(const std::string& path) {
  const std::optional<std::string> native = MapPath(path);
  if (!native) return std::nullopt;
  std::ifstream file(*native, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  if (size < 3) return std::nullopt;
  std::string tail(3, '\0');
  file.seekg(size - 3);
  if (!file.read(tail.data(), 3)) return std::nullopt;
  return tail;
}

// An extension script runs as the program's own code: a file others may have
// written is passed over with its stderr line.
bool MayLoadExtension(const std::string& path) {
  const std::optional<std::string> native = MapPath(path);
  if (!native) return false;
  const std::string refusal = CodeFileRefusal(*native);
  if (!refusal.empty()) ReportRefusedCode(*native, refusal);
  return refusal.empty();
}

std::string WithTrailingSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

}  // namespace

bool IsExtensionFile(const std::string& path) {
  if (EndsWithNoCase(path, kScriptEnding)) return true;
  if (!EndsWithNoCase(path, kProgramEnding)) return false;
  const std::optional<std::string> tail = LastThreeBytes(path);
  return tail && UpperAnsi(*tail) == kCarriedScriptMark;
}

namespace {
struct XtensionState {
  std::shared_ptr<clXtension> gXtension;
};
}  // namespace

std::shared_ptr<clXtension>& XtensionManager() { return CurrentState<XtensionState>().gXtension; }

void clXtension::ScanFolder(const std::string& folder, std::unordered_set<std::string>& taken) {
  const std::string prefix = WithTrailingSeparator(folder);
  constexpr bool kWithFolder = false;
  constexpr bool kFirstOnly = false;
  const std::vector<std::string> names = ListFiles(
      prefix + "Qzt_*.*", fileattr::kHidden | fileattr::kSystem, 0, kWithFolder, kFirstOnly);
  for (const std::string& name : names) {
    const std::string path = prefix + name;
    const bool candidate =
        EndsWithNoCase(path, kScriptEnding) || EndsWithNoCase(path, kProgramEnding);
    if (!candidate || !taken.insert(name).second) continue;
    if (MayLoadExtension(path) && IsExtensionFile(path)) AddQZT(path);
  }
}

void clXtension::LoadQZTs() {
  const std::string programFolder = Preparation().gAppPath;
  const std::string startFolder = ToScriptPath(CurrentFolder());
  // A name found in several folders is loaded from the first.
  std::unordered_set<std::string> taken;
  // Code in the start folder would run at program start, before the main script:
  // only where the user allowed it.
  if (StartFolderPluginsAllowed() && startFolder != programFolder) ScanFolder(startFolder, taken);
  if (!programFolder.empty()) ScanFolder(programFolder, taken);
  for (const std::string& folder : LocalCodeFolders()) ScanFolder(ToScriptPath(folder), taken);
  Initialize(false);
}

int16_t clXtension::AddQZT(std::string FN) {
  clScriptLine& marker = context_->AddLine();
  marker.Command = kLabelCommand;
  marker.SetOption(" ", ">>Dateiname: " + FN);
  int32_t append = -1;
  return LoadScript(FN, *context_, append, -1, 0, FileTrust::kOwnerOnly);
}

}  // namespace qz
