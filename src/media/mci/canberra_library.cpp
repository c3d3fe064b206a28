#include "media/mci/canberra_library.h"

#include "platform/libraries/optional_library.h"

namespace qz {
namespace {

CanberraFunctions BindCanberra(OptionalLibrary& library) {
  CanberraFunctions f;
  library.Bind(f.contextCreate, "ca_context_create");
  library.Bind(f.contextPlay, "ca_context_play");
  library.Bind(f.contextDestroy, "ca_context_destroy");
  return f;
}

}  // namespace

const CanberraFunctions* Canberra() {
  return LibraryFunctions<CanberraFunctions, BindCanberra>("libcanberra.so.0");
}

}  // namespace qz
