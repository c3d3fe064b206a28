#include "platform/libraries/optional_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <utility>

namespace qz {
namespace {

// The part of the loader's message for a needed library it cannot find.
constexpr char kLibraryNotFound[] = "cannot open shared object file";

// Why a library is unusable, with the package that brings it: a library the
// loader cannot find (it, or one it needs) is installed with the package; a
// damaged one, or one that lacks a function, by installing it again.
std::string ProblemNamingPackage(const std::string& soname, const std::string& package,
                                 const std::string& reason) {
  if (LibraryNotFound(reason)) {
    return soname + " cannot be loaded, install the package " + package + " (apt install " +
           package + "): " + reason;
  }
  return soname + " cannot be used, install the package " + package +
         " again (apt install --reinstall " + package + "): " + reason;
}

}  // namespace

bool LibraryNotFound(const std::string& reason) {
  return reason.find(kLibraryNotFound) != std::string::npos;
}

OptionalLibrary::OptionalLibrary(const char* soname, const char* package)
    : soname_(soname), package_(package) {
  // Local binding: the library's symbols serve only its table, never another
  // library loaded later.
  handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = ::dlerror();
    problem_ = ProblemNamingPackage(soname_, package_, reason ? reason : "cannot be loaded");
  }
}

OptionalLibrary::OptionalLibrary(void* handle, std::string name, std::string problem)
    : soname_(std::move(name)), handle_(handle), problem_(std::move(problem)) {}

void* OptionalLibrary::Symbol(const char* symbol) {
  if (!handle_) return nullptr;
  ::dlerror();
  void* address = ::dlsym(handle_, symbol);
  if (!address && problem_.empty()) {
    const std::string reason = std::string("symbol ") + symbol + " is missing";
    problem_ = package_.empty() ? soname_ + ": " + reason
                                : ProblemNamingPackage(soname_, package_, reason);
  }
  return address;
}

bool OptionalLibrary::CheckUsable() {
  if (!problem_.empty() && !reported_.exchange(true)) {
    std::fprintf(stderr, "quazor: %s\n", problem_.c_str());
  }
  return problem_.empty();
}

}  // namespace qz
