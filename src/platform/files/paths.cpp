// The path mapper looks a script path up as given first, which settles the
// common case (a path spelled as on disk) in one lookup. Otherwise it walks the
// path folder by folder through directory handles (O_PATH), so each step costs
// one lookup relative to the folder already reached and a folder is listed only
// when the exact name is missing.
#include "platform/files/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/files/start_facts.h"
#include "platform/files/unique_fd.h"
#include "platform/text/text.h"

namespace qz {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int DriveIndex(char drive) {
  return IsAsciiLetter(drive) ? (drive | 0x20) - 'a' : -1;  // 0x20: ASCII lower case
}

std::string WithTrailingSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// Owns a file descriptor; -1 when there is none.
struct PathDirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// True when the folder has an entry of exactly this name (a dangling link counts).
bool HasEntry(int folderFd, const std::string& name) {
  struct stat info;
  return fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// The script spelling of one name as the OS stores it (see ToScriptPath).
std::string NameToAnsi(std::string_view name) {
  std::optional<std::string> converted = Utf8ToAnsiWhole(name);
  return converted ? std::move(*converted) : std::string(name);
}

// True for a name the script spelling takes byte for byte.
bool SpelledByteForByte(std::string_view name) { return !Utf8ToAnsiWhole(name); }

bool Differs(const std::string& name, std::string_view ansiName) {
  // Each Windows-1252 character takes at least one UTF-8 byte.
  return name.size() < ansiName.size() || !EqualsNoCase(NameToAnsi(name), ansiName);
}

// The first entry of the folder that equals the Windows-1252 name without regard
// to case.
std::optional<std::string> FindNoCase(int folderFd, std::string_view ansiName) {
  int listFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return std::nullopt;
  std::unique_ptr<DIR, PathDirCloser> folder(fdopendir(listFd));
  if (!folder) {
    close(listFd);
    return std::nullopt;
  }
  while (const dirent* entry = readdir(folder.get())) {
    if (!Differs(entry->d_name, ansiName)) return entry->d_name;
  }
  return std::nullopt;
}

std::optional<std::string> FindNoCase(const std::vector<FolderEntry>& entries,
                                      std::string_view ansiName) {
  for (const FolderEntry& entry : entries) {
    if (!Differs(entry.name, ansiName)) return entry.name;
  }
  return std::nullopt;
}

// Follows a path one component at a time from a start folder and gives each
// component the spelling it has on disk. Once a component cannot be found or
// entered, the walk is lost and the remaining components keep their spelling.
// A walk that starts at a folder given by its full path looks among the entries
// the start keeps of it, when it keeps them.
class FolderWalk {
 public:
  explicit FolderWalk(const std::string& start)
      : folder_(open(start.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)), start_(start) {}

  bool Entered() const { return folder_.Valid(); }

  std::string Step(std::string_view ansiComponent, bool isLast) {
    if (folder_.Get() < 0 || ansiComponent == ".") return NewNativeName(ansiComponent);
    std::optional<std::string> found = Find(ansiComponent);
    start_.clear();
    if (!found) {
      folder_.Reset();
      return NewNativeName(ansiComponent);
    }
    std::string name = std::move(*found);
    if (!isLast)
      folder_.Reset(openat(folder_.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return name;
  }

 private:
  std::optional<std::string> Find(std::string_view ansiComponent) const {
    const std::vector<FolderEntry>* kept = nullptr;
    if (start_.starts_with('/') && KeptFolderEntries(start_, kept) && kept) {
      std::optional<std::string> found = SpelledEntry(*kept, ansiComponent);
      return found ? found : FindNoCase(*kept, ansiComponent);
    }
    std::optional<std::string> found = SpelledEntry(folder_.Get(), ansiComponent);
    return found ? found : FindNoCase(folder_.Get(), ansiComponent);
  }

  UniqueFd folder_;
  std::string start_;  // the start folder until the first step leaves it
};

std::vector<std::string_view> SplitComponents(std::string_view path) {
  std::vector<std::string_view> components;
  size_t pos = 0;
  while (pos < path.size()) {
    size_t end = pos;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (end > pos) components.push_back(path.substr(pos, end - pos));
    pos = end + 1;
  }
  return components;
}

// Where a script path starts: the native root ("" for a relative path) and the
// rest after the root. Nothing for an unmapped drive or a UNC name.
struct PathStart {
  std::string root;
  std::string_view rest;
};

std::optional<PathStart> SplitRoot(std::string_view path) {
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return std::nullopt;
  if (path.size() >= 2 && path[1] == ':' && IsAsciiLetter(path[0])) {
    std::optional<std::string> root = Drives().Root(path[0]);
    if (!root) return std::nullopt;
    return PathStart{std::move(*root), path.substr(2)};
  }
  if (IsSeparator(path[0])) return PathStart{"/", path};
  return PathStart{"", path};
}

// The path with each component spelled as given. When the file system has that
// entry, the component walk would take every component as given too, so one
// lookup settles what it settles step by step.
std::string AsGiven(const std::string& root, const std::vector<std::string_view>& components) {
  size_t length = root.size() + components.size();
  for (const std::string_view component : components) length += component.size();
  std::string native;
  native.reserve(length);  // the most an ASCII path takes
  native = root;
  for (size_t i = 0; i < components.size(); ++i) {
    if (i > 0) native += '/';
    AppendAnsiAsUtf8(native, components[i]);
  }
  return native;
}

void MakeFolders(const std::string& path, mode_t mode) {
  // Mostly the folder is there already: one call says so.
  if (mkdir(path.c_str(), mode) == 0 || errno == EEXIST) return;
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), mode);
  }
  mkdir(path.c_str(), mode);
}

std::string EnvText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  std::string home = EnvText("HOME");
  if (!home.empty()) return home;
  const passwd* user = getpwuid(geteuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

std::string ChooseWindowsFolder() {
  std::string own = EnvText("QUAZOR_HOME");
  if (!own.empty() && own[0] == '/') return own;
  std::string config = EnvText("XDG_CONFIG_HOME");
  if (!config.empty() && config[0] == '/') return config + "/quazor";
  std::string home = HomeFolder();
  if (home.empty() || home[0] != '/') return "";
  return home + "/.config/quazor";
}

}  // namespace

DriveTable::DriveTable() { roots_['C' - 'A'] = std::string("/"); }

bool DriveTable::Set(char drive, std::string nativeRoot) {
  // What the fill sets comes first, as when it ran at once.
  FillIfPending();
  int index = DriveIndex(drive);
  if (index < 0 || (!nativeRoot.empty() && nativeRoot[0] != '/')) return false;
  roots_[index] = nativeRoot.empty() ? nativeRoot : WithTrailingSlash(std::move(nativeRoot));
  return true;
}

void DriveTable::FillIfPending() const {
  if (!pendingFill_) return;
  // Taken first: the fill reads and sets the table itself.
  const std::function<void()> fill = std::move(pendingFill_);
  pendingFill_ = nullptr;
  fill();
}

std::optional<std::string> DriveTable::Root(char drive) const {
  FillIfPending();
  int index = DriveIndex(drive);
  if (index < 0 || roots_[index].empty()) return std::nullopt;
  return roots_[index];
}

DriveTable& Drives() {
  static DriveTable table;
  return table;
}

namespace {

// Whether a script path is its own native form: ASCII (the same in both
// encodings), names joined by single "/" with none at the end, and neither a
// drive nor a UNC name at its start. A write names its file so on every pass.
bool NativeAsWritten(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') return false;
  char previous = 0;
  for (const char c : path) {
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\\' || c == '\0' ||
        (c == '/' && previous == '/')) {
      return false;
    }
    previous = c;
  }
  return previous != '/';
}

// The path with each component in the spelling it has on disk. Mostly only the
// last name is spelled otherwise (a file to be made, a name in other case): when
// the folders before it exist as given, the walk would take each of them as given
// too, so it starts at the last folder.
std::string LookedUp(const std::string& root, const std::vector<std::string_view>& components) {
  const std::vector<std::string_view> folders(components.begin(), components.end() - 1);
  const std::string parent = AsGiven(root, folders);
  if (FolderWalk last(parent.empty() ? "." : parent); last.Entered()) {
    return (folders.empty() ? parent : parent + '/') + last.Step(components.back(), true);
  }
  FolderWalk walk(root.empty() ? "." : root);
  std::string native = root;
  for (size_t i = 0; i < components.size(); ++i) {
    if (i > 0) native += '/';
    native += walk.Step(components[i], i + 1 == components.size());
  }
  return native;
}

// MapPath, or with `look` false the path as given without a look at the disk.
std::optional<std::string> MapNative(std::string_view scriptPath, bool look) {
  if (scriptPath.empty() || scriptPath.size() >= PATH_MAX ||
      scriptPath.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  if (!look && NativeAsWritten(scriptPath)) return std::string(scriptPath);
  std::optional<PathStart> start = SplitRoot(scriptPath);
  if (!start) return std::nullopt;
  std::vector<std::string_view> components = SplitComponents(start->rest);
  std::string native = AsGiven(start->root, components);
  if (look && !components.empty() && !HasEntry(AT_FDCWD, native)) {
    native = LookedUp(start->root, components);
  }
  if (!components.empty() && IsSeparator(scriptPath.back())) native += '/';
  if (native.size() >= PATH_MAX) return std::nullopt;
  return native;
}

}  // namespace

std::optional<std::string> MapPath(std::string_view scriptPath) {
  return MapNative(scriptPath, true);
}

std::optional<std::string> NativeAsGiven(std::string_view scriptPath) {
  return MapNative(scriptPath, false);
}

std::optional<std::string> SpelledEntry(int folderFd, std::string_view scriptName) {
  std::string converted = AnsiToUtf8(scriptName);
  if (HasEntry(folderFd, converted)) return converted;
  std::string own(scriptName);
  if (SpelledByteForByte(own) && HasEntry(folderFd, own)) return own;
  return std::nullopt;
}

std::optional<std::string> SpelledEntry(const std::vector<FolderEntry>& entries,
                                        std::string_view scriptName) {
  const auto listed = [&entries](const std::string& name) {
    return std::any_of(entries.begin(), entries.end(),
                       [&name](const FolderEntry& entry) { return entry.name == name; });
  };
  std::string converted = AnsiToUtf8(scriptName);
  if (listed(converted)) return converted;
  std::string own(scriptName);
  if (SpelledByteForByte(own) && listed(own)) return own;
  return std::nullopt;
}

std::string NewNativeName(std::string_view scriptName) {
  if (IsValidUtf8(scriptName) && SpelledByteForByte(scriptName)) return std::string(scriptName);
  return AnsiToUtf8(scriptName);
}

std::string ToScriptPath(std::string_view nativePath) {
  if (std::optional<std::string> whole = Utf8ToAnsiWhole(nativePath)) return std::move(*whole);
  std::string script;
  for (size_t start = 0; start <= nativePath.size();) {
    size_t end = nativePath.find('/', start);
    if (end == std::string_view::npos) end = nativePath.size();
    script += NameToAnsi(nativePath.substr(start, end - start));
    if (end < nativePath.size()) script += '/';
    start = end + 1;
  }
  return script;
}

std::string ProgramFile() {
  // Read once: a start asks for it again and again, and the file the program
  // started from is the one meant even when it is replaced meanwhile.
  static const std::string file = [] {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return std::string();
    return std::string(buffer, static_cast<size_t>(length));
  }();
  return file;
}

std::string ProgramFolder() {
  std::string file = ProgramFile();
  size_t slash = file.rfind('/');
  return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

std::string ProgramName() {
  const std::string file = ProgramFile();
  std::string_view name = file;
  name = name.substr(name.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return NameToAnsi(name);
}

std::string WindowsFolder() {
  std::string folder = ChooseWindowsFolder();
  if (folder.empty()) return "";
  MakeFolders(folder, 0700);
  return WithTrailingSlash(std::move(folder));
}

std::string SystemFolder() { return ProgramFolder(); }

std::string CurrentFolder() {
  // Read into the stack: the C library's own buffer would take a page of the
  // heap for every call. A folder deeper than that reads through the C
  // library's buffer, which has no such limit.
  char room[PATH_MAX];
  if (getcwd(room, sizeof room)) return WithTrailingSlash(room);
  if (errno != ERANGE && errno != ENAMETOOLONG) return "";
  std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), &std::free);
  return folder ? WithTrailingSlash(folder.get()) : "";
}

namespace {
uint64_t currentFolderChanges = 0;
}  // namespace

bool SetCurrentFolder(std::string_view nativePath) {
  if (nativePath.empty() || nativePath.find('\0') != std::string_view::npos) return false;
  ++currentFolderChanges;  // also after a failed change: nothing is taken for granted
  return chdir(std::string(nativePath).c_str()) == 0;
}

uint64_t CurrentFolderStamp() { return currentFolderChanges; }

bool IsUserAdmin() { return geteuid() == 0; }

}  // namespace qz
