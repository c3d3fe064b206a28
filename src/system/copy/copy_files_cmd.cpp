#include "system/copy/copy_files_cmd.h"

#include <optional>
#include <string>
#include <vector>

#include "core/expressions/date_text.h"
#include "core/expressions/expression.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/text/splitters.h"
#include "platform/files/dir_listing.h"
#include "platform/files/paths.h"
#include "platform/system_colors.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "services/window_service.h"
#include "system/copy/copy_files.h"

namespace qz {
namespace {

constexpr char kTargetOption = '\xAE';  // "®"
// The percent bar of option P: 0 to 100, segmented, in the active caption's colour.
constexpr int16_t kProgressMaximum = 100;
constexpr int16_t kSegmentedBar = 0;
constexpr int kActiveCaptionColour = 2;

struct CopyLine {
  std::string sources;
  std::string targetFolder;
  CopyRequest request;
};

// A target text with a "." names a file: the folder is the text up to its last
// separator (else its ":"), which it gets when it lacks one.
void SplitTarget(const std::string& target, CopyLine& line) {
  line.targetFolder = target;
  if (target.find('.') == std::string::npos) return;
  size_t cut = target.find_last_of("\\/");
  if (cut == std::string::npos) cut = target.rfind(':');
  if (cut == std::string::npos) {
    line.targetFolder.clear();
    line.request.targetName = target;
    return;
  }
  line.targetFolder = target.substr(0, cut + 1);
  line.request.targetName = target.substr(cut + 1);
  AddBackslash(line.targetFolder);
}

std::optional<QDateTime> DateOf(const std::string& text) {
  const std::optional<DateTimeValue> value = ReadDateTime(text);
  if (!value) return std::nullopt;
  return QDateTime(SerialDayZero().addDays(value->days), value->time);
}

void ShowProgress(const std::string& value) {
  const double percent = CalcExpr(value);
  const int16_t shown = RoundToInt16(percent).value_or(0);
  Windows().DrawProgress(shown, kSegmentedBar, kProgressMaximum, GetSysColor(kActiveCaptionColour));
}

// The options in stored order: T and P act at once, the others set the request.
CopyLine ReadCopyOptions(const clScriptLine& line) {
  CopyLine copy;
  SplitTarget(line.GetOption(std::string_view(&kTargetOption, 1), true), copy);
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    CopyRequest& request = copy.request;
    switch (name.empty() ? '\0' : name.front()) {
      case ' ':
        copy.sources = value;
        break;
      case 'D':
        request.minimumDate = DateOf(value);
        break;
      case 'A':
        request.attributeMask |= fileattr::kArchive;
        break;
      case 'H':
        request.attributeMask |= fileattr::kHidden;
        break;
      case 'S':
        request.skipExisting = true;
        break;
      case 'M':
        request.move = true;
        break;
      case 'R':
        request.recursive = true;
        break;
      case 'U':
        request.showTarget = true;
        break;
      case 'X':
        request.exclusions = value;
        break;
      case 'T':
        Windows().ShowStatusWindow(value);
        break;
      case 'P':
        ShowProgress(value);
        break;
      default:
        break;
    }
  }
  return copy;
}

// Whether a source names a folder, whose files are then copied: a name with
// wildcards does only when an entry is spelled exactly so ("*" and "*.*" always
// mean every entry); otherwise it stays a pattern.
bool NamesFolder(const std::string& folder, const std::string& name) {
  if (name.empty()) return false;
  if (HasWildcards(name)) {
    if (NamePattern(name).MatchesEverything()) return false;
    std::string nativeFolder;
    const std::vector<std::string> matches = MatchingEntries(folder, name, nativeFolder);
    if (matches.size() != 1 || ToScriptPath(matches.front()) != name) return false;
  }
  return FileExists(folder + name + "/", fileattr::kAny);
}

}  // namespace

int CopyFilesCmd(clScriptLine& line) {
  CopyLine copy = ReadCopyOptions(line);
  std::string folder = ToScriptPath(CurrentFolder());
  for (std::string_view listed : SplitAt(copy.sources, ";")) {
    std::string name(TrimBlanks(listed));
    if (name.empty()) continue;
    if (name.find_first_of("\\/") != std::string::npos) {
      SplitPath(name, folder);
      if (NamesFolder(folder, name)) {
        folder += name + "/";
        name.clear();
      }
    }
    std::string sourceFolder = folder;
    std::string targetFolder = copy.targetFolder;
    if (CopyFiles(sourceFolder, name, targetFolder, copy.request) == 0 || Run().gStop) break;
  }
  Run().gError.Clear();
  return 0;
}

}  // namespace qz
