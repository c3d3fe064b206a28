#include "reader/file_search.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "platform/files/dir_listing.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr size_t kNotFound = std::string::npos;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool HasSeparator(std::string_view text) { return text.find_first_of("/\\") != kNotFound; }

// The native path of a script folder with a trailing "/"; "" for the current
// folder; nothing when it cannot be mapped.
std::optional<std::string> NativeFolder(std::string_view scriptFolder) {
  if (scriptFolder.empty()) return std::string();
  std::optional<std::string> mapped = MapPath(scriptFolder);
  if (mapped && mapped->back() != '/') *mapped += '/';
  return mapped;
}

// The native path of the first entry of the folder whose name matches the
// pattern and that the mask admits.
std::optional<std::string> FindMatchingEntry(const std::string& scriptFolder,
                                             std::string_view namePattern, int32_t attributes) {
  std::string nativeFolder;
  const std::vector<DirEntry> first = ListScriptFolder(
      scriptFolder, {.pattern = namePattern, .filter = attributes, .firstOnly = true},
      nativeFolder);
  if (first.empty()) return std::nullopt;
  return nativeFolder + first.front().name;
}

// The native path, in the file system's spelling, of the first entry listed for
// the script path that the mask admits.
std::optional<std::string> ListedEntry(std::string_view path, int32_t attributes) {
  if (path.empty()) return std::nullopt;
  std::string name(path);
  std::string folder;
  SplitPath(name, folder);
  if (HasWildcards(name)) return FindMatchingEntry(folder, name, attributes);
  // A mask that admits everything needs no attributes, only the entry; an entry
  // that exists as spelled is what the path maps to.
  const bool anyEntry = FilterAdmits(attributes, fileattr::kAny);
  if (anyEntry) {
    std::optional<std::string> given = NativeAsGiven(path);
    if (given && EntryExists(*given)) return given;
  }
  std::optional<std::string> nativePath = MapPath(path);
  if (!nativePath) return std::nullopt;
  if (anyEntry) return EntryExists(*nativePath) ? nativePath : std::nullopt;
  const int32_t found = GetFileAttributes(*nativePath);
  if (found < 0 || !FilterAdmits(attributes, found)) return std::nullopt;
  return nativePath;
}

// Removes "." steps and lets each ".." step remove the step before it; the root (a
// drive, a leading separator) stays, so does a trailing separator.
std::string RemoveDotSteps(std::string_view path) {
  size_t rootEnd = 0;
  if (path.size() >= 2 && path[1] == ':') rootEnd = 2;
  while (rootEnd < path.size() && IsSeparator(path[rootEnd])) ++rootEnd;
  std::vector<std::string_view> steps;
  size_t start = rootEnd;
  while (start < path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == kNotFound) end = path.size();
    const std::string_view step = path.substr(start, end - start);
    if (step == ".." && !steps.empty() && steps.back() != "..") {
      steps.pop_back();
    } else if (step == ".." && rootEnd == 0) {
      steps.push_back(step);
    } else if (!step.empty() && step != "." && step != "..") {
      steps.push_back(step);
    }
    start = end + 1;
  }
  std::string result(path.substr(0, rootEnd));
  for (size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) result += '/';
    result += steps[i];
  }
  if (!steps.empty() && IsSeparator(path.back())) result += '/';
  return result;
}

// Quotes out, a resource file's name mapped to its extracted copy.
std::string CleanName(std::string_view name) {
  std::string cleaned(name);
  StripQuotes(cleaned);
  if (const auto& resourcePath = FileSearch().GetResourcePath) cleaned = resourcePath(cleaned);
  std::erase(cleaned, '"');
  return cleaned;
}

std::string ScriptFolder() {
  const std::string& file = CurrentScript().FN;
  const size_t separator = file.find_last_of("/\\");
  return separator == kNotFound ? std::string() : file.substr(0, separator + 1);
}

std::optional<std::string> TryFolder(std::string folder, const std::string& name) {
  if (folder.empty()) return std::nullopt;
  std::string candidate = AddBackslash(folder) + name;
  if (!FileExists(candidate)) return std::nullopt;
  return candidate;
}

// The folders of PATH; a relative one counts below the script's folder (the
// program folder when the script file has none).
std::vector<std::string> PathFolders(const std::string& scriptFolder) {
  const char* environment = std::getenv("PATH");
  std::string rest = environment ? ToScriptPath(environment) : std::string();
  std::string base = scriptFolder.empty() ? ToScriptPath(ProgramFolder()) : scriptFolder;
  AddBackslash(base);
  std::vector<std::string> folders;
  while (!rest.empty()) {
    std::string entry = rest;
    SplitFirst(entry, rest, ":");
    folders.push_back(!entry.empty() && entry.front() == '/' ? entry : base + entry);
  }
  return folders;
}

std::vector<std::string> SearchFolders() {
  const std::string scriptFolder = ScriptFolder();
  std::vector<std::string> folders = {scriptFolder, ToScriptPath(ProgramFolder()),
                                      ToScriptPath(WindowsFolder()), ToScriptPath(SystemFolder())};
  for (std::string& folder : PathFolders(scriptFolder)) folders.push_back(std::move(folder));
  return folders;
}

// A name that exists relative to the current folder.
std::optional<std::string> FoundInCurrentFolder(const std::string& name) {
  if (!HasSeparator(name)) return ToScriptPath(CurrentFolder()) + name;
  if (IsSeparator(name.front())) return name;
  // A relative path with folders counts only below the program or script folder.
  if (std::optional<std::string> found = TryFolder(ToScriptPath(ProgramFolder()), name)) {
    return found;
  }
  return TryFolder(ScriptFolder(), name);
}

std::optional<std::string> Locate(const std::string& name) {
  if (name.find(':') != kNotFound) {
    if (IsSeparator(name.back()) || !FileExists(name)) return std::nullopt;
    return name;
  }
  if (FileExists(name)) return FoundInCurrentFolder(name);
  if (name.empty()) return std::nullopt;
  for (const std::string& folder : SearchFolders()) {
    if (std::optional<std::string> found = TryFolder(folder, name)) return found;
  }
  return std::nullopt;
}

// The found path without "." steps, in the file system's own spelling.
std::string FinishFoundPath(const std::string& found) {
  const bool hasDotStep = found.find("/.") != kNotFound || found.find("\\.") != kNotFound;
  const std::string path = hasDotStep ? RemoveDotSteps(found) : found;
  const std::optional<std::string> listed = ListedEntry(path, fileattr::kAny);
  return listed ? ToScriptPath(*listed) : path;
}

std::string WithoutTrailingSeparator(std::string folder) {
  if (folder.size() > 1) RemoveBackslash(folder);
  return folder;
}

}  // namespace

std::vector<DirEntry> ListScriptFolder(std::string_view scriptFolder, const ListRequest& request,
                                       std::string& nativeFolder) {
  std::optional<std::string> mapped = NativeFolder(scriptFolder);
  nativeFolder = mapped ? std::move(*mapped) : std::string();
  if (!mapped) return {};
  return ListDirectory(nativeFolder, request);
}

std::vector<std::string> MatchingEntries(std::string_view scriptFolder,
                                         std::string_view namePattern, std::string& nativeFolder) {
  std::vector<std::string> names;
  for (DirEntry& entry : ListScriptFolder(
           scriptFolder, {.pattern = namePattern, .filter = fileattr::kAny}, nativeFolder)) {
    names.push_back(std::move(entry.name));
  }
  return names;
}

bool FileExists(std::string_view path, int32_t attributes) {
  // The test is the place where the classic run time reset its error state, so
  // a caller never finds an error pending after it.
  Run().gError.Clear();
  return ListedEntry(path, attributes).has_value();
}

std::string FindFilePath(std::string_view name) {
  const std::string cleaned = CleanName(name);
  const std::optional<std::string> found = Locate(cleaned);
  return found ? FinishFoundPath(*found) : cleaned;
}

std::string GetWinDir() { return WithoutTrailingSeparator(ToScriptPath(WindowsFolder())); }

std::string GetSysDir() { return WithoutTrailingSeparator(ToScriptPath(SystemFolder())); }

}  // namespace qz
