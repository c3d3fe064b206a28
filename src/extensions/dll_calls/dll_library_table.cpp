#include "extensions/dll_calls/dll_library_table.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/errors/error_report.h"
#include "core/support/shared_helpers.h"
#include "model/script/script_context.h"
#include "model/script/script_state.h"
#include "platform/app/core_application.h"
#include "platform/files/paths.h"
#include "platform/libraries/owner_only.h"
#include "platform/text/text.h"

namespace qz {
namespace {

// A file of that name, a link included: a link beside the script is found,
// and then refused, rather than passed over for the system's library.
bool IsDllLibraryFile(const std::string& nativePath) {
  struct stat info {};
  return ::lstat(nativePath.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// Where a library name leads: the native path, and whether its code is loaded
// only under the rule of owner_only.h: a file the run time found beside the
// script or the program, or one the script names with a folder (whose links
// are followed first: the script chose the path, "/usr/lib/.../libz.so.1"
// among them). Only a bare name the system loader searches for is its own.
struct DllLocation {
  std::string path;
  bool checked = false;
  bool followLinks = false;
};

bool DllNameHasFolder(std::string_view name) {
  return name.find_first_of("/\\") != std::string_view::npos ||
         (name.size() >= 2 && name[1] == ':');
}

// The native folder of the current script file, with a trailing "/"; empty
// without one.
std::string DllScriptFolder() {
  const std::string& file = CurrentScript().FN;
  const size_t separator = file.find_last_of("/\\");
  if (separator == std::string::npos) return {};
  const std::optional<std::string> folder = MapPath(file.substr(0, separator + 1));
  return folder ? *folder : std::string();
}

void CloseDllLibrary(LoadedDll& library) {
  if (library.hModule) ::dlclose(library.hModule);
  library.hModule = nullptr;
  library.file.Reset();
  library.Path.clear();
}

std::string DllProcKey(const std::string& dllName, const std::string& functionName) {
  std::string key = CurrentScript().FN;
  key += '\0';
  key += dllName;
  key += '\0';
  key += functionName;
  return key;
}

DllLocation LocateDll(const std::string& name) {
  std::string cleaned(TrimBlanks(name));
  std::erase(cleaned, '"');
  if (cleaned.empty()) return {};
  if (DllNameHasFolder(cleaned)) {
    const std::optional<std::string> mapped = MapPath(cleaned);
    return {mapped ? *mapped : AnsiToUtf8(cleaned), true, true};
  }
  const std::string nativeName = AnsiToUtf8(cleaned);
  for (const std::string& folder : {DllScriptFolder(), ProgramFolder()}) {
    if (!folder.empty() && IsDllLibraryFile(folder + nativeName)) {
      return {folder + nativeName, true, false};
    }
  }
  return {nativeName};
}

// Loads a library; a checked one only when the rule allows it, saying on
// stderr why not, and through the descriptor `file` keeps. A DLL plug-in's
// file is always checked, and never through a link.
void* OpenDllLibrary(const DllLocation& where, bool plugin, UniqueFd& file) {
  const std::string& path = where.path;
  if (!plugin && !where.checked) {
    // As every library a script calls into, it finds the application made.
    Application();
    return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  std::string target = path;
  if (where.followLinks && !plugin) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return nullptr;
    target = real;
    std::free(real);
  }
  CodeFile code = OpenCodeFile(target);
  if (!code.refusal.empty()) {
    ReportRefusedCode(target, code.refusal);
    return nullptr;
  }
  std::string problem;
  void* handle = LoadCheckedLibrary(code.fd, RTLD_NOW | RTLD_LOCAL, problem);
  if (handle) file = std::move(code.fd);
  return handle;
}

// The slot of a loaded library, appending one for a library loaded now;
// nothing when it cannot be loaded (the box has been shown). plugin: the file
// is a DLL plug-in's, whose code is loaded only under the rule wherever it lies.
std::optional<size_t> DllLibrarySlot(const std::string& name, bool keep, bool plugin = false) {
  DllLibraryState& state = DllLibraries();
  const DllLocation where = LocateDll(name);
  const std::string& path = where.path;
  for (size_t i = 0; i < state.libraries.size(); ++i) {
    LoadedDll& library = state.libraries[i];
    if (library.hModule && library.Path == path) {
      library.Keep = library.Keep || keep;
      return i;
    }
  }
  // An empty name would hand the loader the program itself, and a NUL would cut
  // the name to another library's.
  const bool loadable = !path.empty() && path.find('\0') == std::string::npos;
  UniqueFd file;
  void* handle = loadable ? OpenDllLibrary(where, plugin, file) : nullptr;
  if (!handle) {
    ReportScriptError(
        FormatText("Die Bibliothek%C%%1%%C%konnte nicht geladen werden", ToScriptPath(path)),
        "LoadLibrary");
    return std::nullopt;
  }
  state.libraries.push_back({path, handle, keep, 0, std::move(file)});
  return state.libraries.size() - 1;
}

}  // namespace

DllLibraryState::~DllLibraryState() {
  for (LoadedDll& library : libraries) CloseDllLibrary(library);
}

std::string ResolveDllPath(const std::string& name) { return LocateDll(name).path; }

void* LoadDll(const std::string& name, bool keep) {
  const std::optional<size_t> slot = DllLibrarySlot(name, keep);
  return slot ? DllLibraries().libraries[*slot].hModule : nullptr;
}

void* GetDllProc(const std::string& dllName, const std::string& functionName, bool keep) {
  DllLibraryState& state = DllLibraries();
  const std::string key = DllProcKey(dllName, functionName);
  const uint64_t folderStamp = CurrentFolderStamp();
  if (const auto found = state.procs.find(key);
      found != state.procs.end() && found->second.folderStamp == folderStamp) {
    LoadedDll& library = state.libraries[found->second.library];
    library.Keep = library.Keep || keep;
    return found->second.address;
  }
  const std::optional<size_t> slot = DllLibrarySlot(dllName, keep);
  if (!slot) return nullptr;
  const bool named = !functionName.empty() && functionName.find('\0') == std::string::npos;
  void* address = named ? ::dlsym(state.libraries[*slot].hModule, functionName.c_str()) : nullptr;
  if (!address) {
    ReportScriptError("Funktion " + functionName + " in " + dllName + " nicht gefunden",
                      "GetProcAddress");
    return nullptr;
  }
  state.procs[key] = {address, *slot, folderStamp};
  return address;
}

void FreeDll(const std::string& name) {
  DllLibraryState& state = DllLibraries();
  const std::string path = ResolveDllPath(name);
  for (LoadedDll& library : state.libraries) {
    if (!library.hModule || library.Path != path) continue;
    // A DLL plug-in still calls into it; the program end frees it.
    if (library.Keep) return;
    CloseDllLibrary(library);
    state.procs.clear();
    return;
  }
}

bool PluginDllAllowed(const std::string& name) {
  const std::string path = ResolveDllPath(name);
  const std::string refusal = CodeFileRefusal(path);
  if (!refusal.empty()) ReportRefusedCode(path, refusal);
  return refusal.empty();
}

void* HoldPluginDll(const std::string& name) {
  const std::optional<size_t> slot = DllLibrarySlot(name, true, true);
  if (!slot) return nullptr;
  LoadedDll& library = DllLibraries().libraries[*slot];
  ++library.pluginUsers;
  return library.hModule;
}

void ReleasePluginDll(const std::string& name) {
  DllLibraryState& state = DllLibraries();
  const std::string path = ResolveDllPath(name);
  for (LoadedDll& library : state.libraries) {
    if (!library.hModule || library.Path != path) continue;
    if (library.pluginUsers > 0 && --library.pluginUsers > 0) return;
    CloseDllLibrary(library);
    state.procs.clear();
    return;
  }
}

int32_t PluginDllHolders(const std::string& name) {
  const std::string path = ResolveDllPath(name);
  for (const LoadedDll& library : DllLibraries().libraries) {
    if (library.hModule && library.Path == path) return library.pluginUsers;
  }
  return 0;
}

void FreeAllDlls(bool all) {
  DllLibraryState& state = DllLibraries();
  for (LoadedDll& library : state.libraries) {
    if (library.hModule && (all || !library.Keep)) CloseDllLibrary(library);
  }
  state.procs.clear();
  if (all) state.libraries.clear();
}

void ResetDllLibraries() { FreeAllDlls(true); }

}  // namespace qz
