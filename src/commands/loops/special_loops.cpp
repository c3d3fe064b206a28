// File loops list the matching entries of the folder once, at the first pass, and
// look at each entry again when its pass comes: an entry the loop body deleted in
// the meantime is skipped, so a loop that deletes the files it walks sees each
// remaining file once.
#include "commands/loops/special_loops.h"

#include <sys/stat.h>

#include <string_view>

#include "commands/loops/loop_state.h"
#include "core/state/target_window.h"
#include "core/support/shared_helpers.h"
#include "model/text/splitters.h"
#include "platform/files/paths.h"
#include "reader/file_search.h"
#include "services/system_service.h"
#include "services/window_service.h"

namespace qz {
namespace {

constexpr std::string_view kDefaultValueItem = "(Standard)";
constexpr std::string_view kLineBreak = "\r\n";

// Folders whose name begins or ends with "." are not listed by the folder loop.
bool ListedFolderName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.back() != '.';
}

bool EntryFits(int32_t kind, const std::string& nativePath, std::string_view name) {
  struct stat info;
  if (stat(nativePath.c_str(), &info) != 0) return false;  // gone since the listing
  const bool folder = S_ISDIR(info.st_mode);
  switch (kind) {
    case loopkind::kFiles:
      return !folder;
    case loopkind::kFolders:
      return folder && ListedFolderName(name);
    default:
      return true;
  }
}

std::string NextFileItem(int32_t kind, const std::string& param, LoopInstance& state,
                         bool firstPass) {
  if (firstPass) {
    std::string pattern = param;
    std::string folder;
    SplitPath(pattern, folder);
    AddBackslash(folder);
    state.entries = MatchingEntries(folder, pattern, state.nativeFolder);
    state.nextEntry = 0;
  }
  while (state.nextEntry < state.entries.size()) {
    const std::string& name = state.entries[state.nextEntry++];
    if (EntryFits(kind, state.nativeFolder + name, name)) return ToScriptPath(name);
  }
  state.entries.clear();
  return {};
}

std::string NextRegistryItem(int32_t kind, const std::string& param, LoopInstance& state,
                             bool firstPass) {
  std::string key = param;
  AddBackslash(key);
  std::string rootLetter;
  const int32_t root = GetRegRoot(rootLetter, key);
  if (firstPass) state.registryIndex = 0;
  if (root == 0) return {};
  if (kind == loopkind::kSubkeys) return System().EnumRegSubKey(root, key, state.registryIndex);
  std::string data;
  int32_t type = 0;
  const std::string name = System().EnumRegValue(root, key, state.registryIndex, data, type);
  if (name.empty() && state.registryIndex > 0) return std::string(kDefaultValueItem);
  return name;
}

// The window search is one for the program; a loop whose search another window
// loop took over in the meantime walks it again up to the window it had reached.
std::string NextWindowItem(const std::string& param, LoopInstance& state, bool firstPass) {
  LoopStates& loops = Loops();
  const bool resume = !firstPass && loops.lastWindowSearch != &state;
  loops.lastWindowSearch = &state;
  if (firstPass) state.windowsFound = 0;
  const int32_t skip = resume ? state.windowsFound : 0;
  bool next = !firstPass && !resume;
  // A search from the start begins from no window.
  if (!next) gTargetWnd() = 0;
  std::string title = Windows().FindTargetWindow(param, next);
  for (int32_t found = 0; found < skip && !title.empty(); ++found) {
    next = true;
    title = Windows().FindTargetWindow(param, next);
  }
  if (!title.empty()) ++state.windowsFound;
  return title;
}

void SplitLines(LoopInstance& state, const std::string& text) {
  state.text = text;
  state.lineStarts.assign(1, 0);
  for (size_t pos = text.find(kLineBreak); pos != std::string::npos;
       pos = text.find(kLineBreak, pos + kLineBreak.size())) {
    state.lineStarts.push_back(pos + kLineBreak.size());
  }
}

// The line at a position of the text the loop holds; "" beyond the last.
std::string TextLineAt(LoopInstance& state, int64_t line) {
  if (line < 0 || static_cast<size_t>(line) >= state.lineStarts.size()) return {};
  state.line = line;
  const size_t start = state.lineStarts[static_cast<size_t>(line)];
  const size_t end = static_cast<size_t>(line) + 1 < state.lineStarts.size()
                         ? state.lineStarts[static_cast<size_t>(line) + 1] - kLineBreak.size()
                         : state.text.size();
  return state.text.substr(start, end - start);
}

std::string NextTextLine(const std::string& param, LoopInstance& state, bool firstPass) {
  if (firstPass || state.lineStarts.empty() || state.text != param) SplitLines(state, param);
  return TextLineAt(state, firstPass ? 0 : state.line + 1);
}

}  // namespace

std::string NextHeldTextLine(LoopInstance& state) {
  if (state.lineStarts.empty()) return {};
  return TextLineAt(state, state.line + 1);
}

std::string SpecialLoopItem(double kind, const std::string& param, LoopInstance& state,
                            bool firstPass) {
  if (kind == loopkind::kFiles || kind == loopkind::kFilesAndFolders ||
      kind == loopkind::kFolders) {
    return NextFileItem(static_cast<int32_t>(kind), param, state, firstPass);
  }
  if (kind == loopkind::kSubkeys || kind == loopkind::kValues) {
    return NextRegistryItem(static_cast<int32_t>(kind), param, state, firstPass);
  }
  if (kind == loopkind::kWindows) return NextWindowItem(param, state, firstPass);
  if (kind == loopkind::kTextLines) return NextTextLine(param, state, firstPass);
  return {};
}

}  // namespace qz
