// The search goes folder by folder: the files of a folder first, then each
// subfolder in listing order, as deep as the tree goes. Between folders it lets
// events run instead of pausing, which keeps windows responsive without slowing
// a search through many folders.
#include "system/files/file_search_cmd.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "core/calls/label_calls.h"
#include "core/expressions/expression.h"
#include "core/state/sys_state.h"
#include "core/substitution/substitution.h"
#include "model/script/run_state.h"
#include "model/script/script_context.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/var_context.h"
#include "platform/files/file_attributes.h"
#include "platform/system_colors.h"
#include "platform/text/number.h"
#include "services/system_service.h"
#include "services/window_service.h"
#include "system/files/file_listing.h"
#include "system/folders/folder_walk.h"

namespace qz {
namespace {

// Files are listed with the hidden and system ones; option V adds folders.
constexpr int32_t kFilesFilter = fileattr::kHidden | fileattr::kSystem;
// The percent bar steps once per folder and starts again after 99.
constexpr int16_t kSearchProgressMaximum = 100;
constexpr int16_t kSearchSegmentedBar = 0;
constexpr int kSearchBarColour = 2;

// The options of one level.
struct LevelOptions {
  std::string variable;
  std::string label;
  bool labelGiven = false;
  bool collect = false;
  bool status = false;
  bool stayInFolder = false;
  int32_t filter = kFilesFilter;
  int32_t required = 0;
};

bool Stopped() { return Run().gStop || SysState().SearchAbort; }

void SetVariable(const std::string& name, std::string value) {
  if (name.empty()) return;
  const std::shared_ptr<clVarContext> variables = CurrentScript().Variables;
  Guarded([&] { variables->SetVar(name, std::move(value)); });
}

void RunLabel(const std::string& label) {
  int16_t mode = eventmode::kEvent;
  CallEventLabel(label, mode, false);
}

void AppendLine(std::string& list, const std::string& line) {
  if (!list.empty()) list += "\r\n";
  list += line;
}

void ShowFolderInStatus(const std::string& folder) {
  WindowService& windows = Windows();
  windows.SetStatusLine(folder);
  int16_t value = static_cast<int16_t>(windows.StatusProgress() + 1);
  if (value >= kSearchProgressMaximum) value = 0;
  windows.DrawProgress(value, kSearchSegmentedBar, kSearchProgressMaximum,
                       GetSysColor(kSearchBarColour));
}

class FileSearchJob {
 public:
  explicit FileSearchJob(clScriptLine& line) : line_(line) {}

  bool Search(const std::string& path) {
    std::string pattern = path;
    std::string folder;
    SplitPath(pattern, folder);
    return Level(walk_.Start(folder), pattern);
  }

 private:
  // One folder and, unless told otherwise, its subfolders.
  bool Level(const WalkFolder& folder, const std::string& pattern) {
    SysState().SearchPath = folder.path;
    const LevelOptions options = ReadOptions();
    if (options.status) ShowFolderInStatus(folder.path);
    SetVariable(options.variable, "");
    if (Stopped()) return true;
    const std::string patterns = folder.path + pattern;
    if (options.labelGiven || options.collect ? VisitEach(patterns, options)
                                              : FindFirst(patterns, options)) {
      return true;
    }
    if (Run().gStop || options.stayInFolder) return false;
    walk_.LetEventsRun();
    for (const WalkFolder& subfolder :
         walk_.Subfolders(folder, options.filter & fileattr::kHidden)) {
      if (Level(subfolder, pattern)) return !options.labelGiven;
      walk_.LetEventsRun();
      if (Stopped()) return false;
    }
    return false;
  }

  // The options in stored order; P runs its label where it stands.
  LevelOptions ReadOptions() const {
    LevelOptions options;
    options.variable = line_.GetOption("=", true);
    int32_t index = 0;
    std::string name;
    std::string value;
    while (line_.GetNextOption(index, name, value)) {
      if (name == "P") {
        RunLabel(SubstVars(value));
      } else if (name == "L") {
        options.label = SubstVars(value);
        options.labelGiven = true;
      } else if (name == "I") {
        options.collect = true;
      } else if (name == "S") {
        options.status = true;
      } else if (name == "U") {
        options.stayInFolder = true;
      } else if (name == "V") {
        options.filter = fileattr::kAny;
      } else if (name == "A") {
        options.required = RoundToInt16(CalcExpr(SubstVars(value))).value_or(0);
      }
    }
    return options;
  }

  // Every matching file: collected, and the label run with the variable holding
  // it. True when the label stopped the search.
  bool VisitEach(const std::string& patterns, const LevelOptions& options) {
    const int32_t labelLine = options.labelGiven ? FindLabel(options.label) : -1;
    for (const std::string& path :
         ListFiles(patterns, options.filter, options.required, true, false)) {
      if (Stopped()) break;
      if (options.collect) AppendLine(SysState().SearchList, path);
      if (labelLine < 0) continue;
      SetVariable(options.variable, path);
      RunLabel("#" + std::to_string(labelLine));
      if (SysState().SearchAbort) return true;
    }
    return false;
  }

  bool FindFirst(const std::string& patterns, const LevelOptions& options) {
    const std::vector<std::string> found =
        ListFiles(patterns, options.filter, options.required, true, true);
    if (found.empty()) return false;
    SetVariable(options.variable, found.front());
    return true;
  }

  clScriptLine& line_;
  FolderWalk walk_;
};

}  // namespace

bool FileSearchCmd(clScriptLine& line, std::string& path) {
  const std::string start = std::move(path);
  path.clear();
  return FileSearchJob(line).Search(start);
}

void InstallFileSearchService() {
  System().FileSearchCmd = [](clScriptLine& line, std::string& path) { FileSearchCmd(line, path); };
}

}  // namespace qz
