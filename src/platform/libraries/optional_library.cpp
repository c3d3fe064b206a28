#include "platform/libraries/optional_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <utility>

namespace qz {

OptionalLibrary::OptionalLibrary(const char* soname) : soname_(soname) {
  // Local binding: the library's symbols serve only its table, never another
  // library loaded later.
  handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = ::dlerror();
    problem_ = reason ? reason : soname_ + ": cannot be loaded";
  }
}

OptionalLibrary::OptionalLibrary(void* handle, std::string name, std::string problem)
    : soname_(std::move(name)), handle_(handle), problem_(std::move(problem)) {}

void* OptionalLibrary::Symbol(const char* symbol) {
  if (!handle_) return nullptr;
  ::dlerror();
  void* address = ::dlsym(handle_, symbol);
  if (!address && problem_.empty()) problem_ = soname_ + ": symbol " + symbol + " is missing";
  return address;
}

bool OptionalLibrary::CheckUsable() {
  if (!problem_.empty() && !reported_.exchange(true)) {
    std::fprintf(stderr, "quazor: %s\n", problem_.c_str());
  }
  return problem_.empty();
}

}  // namespace qz
