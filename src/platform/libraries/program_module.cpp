#include "platform/libraries/program_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

#include "platform/files/paths.h"
#include "platform/libraries/embedded_module.h"
#include "platform/libraries/owner_only.h"

namespace qz {
std::string ProgramModuleFolder() {
  const std::string folder = ProgramFolder();
  return folder.empty() ? std::string() : folder + "modules/";
}

ProgramModule::ProgramModule(const char* fileName, const char* factory, const char* package) {
  const std::string folder = ProgramModuleFolder();
  const std::string path = folder + fileName;
  if (folder.empty()) {
    problem_ = std::string(fileName) + ": the program's folder is unknown";
  } else if (::access(path.c_str(), F_OK) != 0) {
    problem_ = path + ": missing";
  } else {
    std::string problem;
    void* handle = LoadCodeLibrary(path, RTLD_NOW | RTLD_LOCAL, problem);
    // The loader names a library it cannot find so; the module's libraries
    // come with a package the program only recommends.
    if (!handle && *package && LibraryNotFound(problem)) {
      missingPackage_ = package;
      problem_ = path + " needs the package " + missingPackage_ +
                 ", which is not installed (apt install " + missingPackage_ + "): " + problem;
      return;
    }
    Load(handle, path, problem, factory);
  }
}

ProgramModule::ProgramModule(InOwnFile where, const char* factory) {
  std::optional<UniqueFd> copy = CopyOfOwnSection(where.section);
  if (!copy) {
    problem_ = std::string("the program's section ") + where.section + " cannot be read";
    return;
  }
  std::string problem;
  void* handle = LoadCheckedLibrary(*copy, RTLD_NOW | RTLD_LOCAL, problem);
  // Loaded for good: its descriptor keeps its name.
  if (handle) static_cast<void>(copy->Release());
  Load(handle, where.section, problem, factory);
}

void ProgramModule::Load(void* handle, const std::string& name, const std::string& problem,
                         const char* factory) {
  library_.emplace(handle, name, handle ? std::string() : name + ": " + problem);
  library_->Bind(factory_, factory);
  if (!library_->Usable()) problem_ = library_->Problem();
}

bool ProgramModule::CheckUsable() {
  if (!problem_.empty() && !reported_.exchange(true)) {
    std::fprintf(stderr, "quazor: %s\n", problem_.c_str());
  }
  return problem_.empty();
}

}  // namespace qz
