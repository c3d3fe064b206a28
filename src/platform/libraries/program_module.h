#pragma once
// A part of the program that only some scripts need and that brings large
// libraries with it (the media player, the camera, the JavaScript engine, the
// display's parts), built as a module of its own and opened the first time a
// script uses it, so that every other start goes without those libraries. A
// module is found either in the "modules" folder beside the running
// executable, and only when nobody but its owner can change it or that folder,
// or in a section of the program's own file. It offers one extern "C" factory
// function. A module once opened stays loaded for the process.
#include <atomic>
#include <optional>
#include <string>

#include "platform/libraries/optional_library.h"

namespace qz {

class ProgramModule {
 public:
  // fileName: "quazor_media.so"; factory: the name of its factory function;
  // package: the Debian package of the libraries the module needs beyond the
  // program's, which the program's package only recommends.
  ProgramModule(const char* fileName, const char* factory, const char* package = "");
  // A module the program carries in a section of its own file (see
  // embedded_module.h): as trustworthy as the program itself, and with every
  // copy of it.
  struct InOwnFile {
    const char* section;
  };
  ProgramModule(InOwnFile where, const char* factory);
  ProgramModule(const ProgramModule&) = delete;
  ProgramModule& operator=(const ProgramModule&) = delete;

  // The factory function, typed by the caller; null when the module is
  // unusable (reported once on the standard error stream).
  template <typename Factory>
  Factory* Get() {
    return CheckUsable() ? reinterpret_cast<Factory*>(factory_) : nullptr;
  }
  const std::string& Problem() const { return problem_; }
  // The package the module's libraries come from when the module failed for
  // want of one of them; "" otherwise.
  const std::string& MissingPackage() const { return missingPackage_; }

 private:
  bool CheckUsable();
  void Load(void* handle, const std::string& name, const std::string& problem, const char* factory);

  std::optional<OptionalLibrary> library_;
  void* factory_ = nullptr;
  std::string problem_;
  std::string missingPackage_;
  std::atomic<bool> reported_ = false;
};

// The folder modules are loaded from: "modules/" beside the executable.
std::string ProgramModuleFolder();

}  // namespace qz
