#pragma once
// The shared libraries that script calls and DLL plug-ins have loaded. The table
// only grows while the program runs: a freed library keeps its slot with an empty
// path and no handle. Libraries of DLL plug-ins carry the Keep mark, which only
// the program end ignores.
//
// A library name with a folder goes through the path mapper; a bare name is
// looked for in the script's folder and the program folder, and otherwise handed
// to the system loader as it stands ("libc.so.6"). Paths are compared exactly:
// on a case-sensitive file system two names that differ in case are two files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/files/unique_fd.h"
#include "platform/runtime.h"

namespace qz {

struct LoadedDll {
  std::string Path;  // native path as resolved; empty once freed
  void* hModule = nullptr;
  bool Keep = false;
  int32_t pluginUsers = 0;  // DLL plug-in adapters that hold it
  // The checked file a library found beside the script or the program (or a
  // DLL plug-in) was loaded through, open while it is loaded.
  UniqueFd file;
};

struct DllLibraryState {
  DllLibraryState() = default;
  DllLibraryState(const DllLibraryState&) = delete;
  DllLibraryState& operator=(const DllLibraryState&) = delete;
  // Frees what is still loaded, for a runtime that ends without the program end.
  ~DllLibraryState();

  std::vector<LoadedDll> libraries;
  // Function addresses found before, by script file, library name and function
  // name as the script wrote them; emptied whenever a library is freed.
  struct CachedProc {
    void* address = nullptr;
    size_t library = 0;
    uint64_t folderStamp = 0;
  };
  std::unordered_map<std::string, CachedProc> procs;
};

inline DllLibraryState& DllLibraries() { return CurrentState<DllLibraryState>(); }

// The native path a library name resolves to; a bare name not found beside the
// script or the program comes back as it stands (in UTF-8).
std::string ResolveDllPath(const std::string& name);

// The handle of the library, loading it on first use. A library that cannot be
// loaded shows the "LoadLibrary" error box (its answer acted on) and gives
// nullptr. keep marks the library as one a DLL plug-in holds.
void* LoadDll(const std::string& name, bool keep);

// The address of an exported function: the library is loaded as LoadDll does;
// a missing export shows the "GetProcAddress" error box and gives nullptr.
void* GetDllProc(const std::string& dllName, const std::string& functionName, bool keep);

// Frees the library a name resolves to, unless a DLL plug-in holds it. A name
// that no loaded library has does nothing.
void FreeDll(const std::string& name);

// True when the code of a DLL plug-in's file may be loaded (owner_only.h);
// otherwise the one stderr line says which file was passed over and why.
bool PluginDllAllowed(const std::string& name);

// A DLL plug-in adapter takes or gives up its hold on a library (loading it as
// LoadDll does). The last hold given up frees the library, Keep mark or not.
void* HoldPluginDll(const std::string& name);
void ReleasePluginDll(const std::string& name);
// How many adapters hold the library a name resolves to.
int32_t PluginDllHolders(const std::string& name);

// Frees the libraries of script calls, or with all every library and then
// empties the table.
void FreeAllDlls(bool all);

// Empties the table of libraries (freeing what is loaded).
void ResetDllLibraries();

}  // namespace qz
