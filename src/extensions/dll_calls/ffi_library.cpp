#include "extensions/dll_calls/ffi_library.h"

#include "platform/libraries/optional_library.h"

namespace qz {
namespace {

FfiFunctions BindFfi(OptionalLibrary& library) {
  FfiFunctions f;
  library.Bind(f.prepCif, "ffi_prep_cif");
  library.Bind(f.call, "ffi_call");
  library.Bind(f.sint32, "ffi_type_sint32");
  library.Bind(f.pointer, "ffi_type_pointer");
  return f;
}

}  // namespace

const FfiFunctions* Ffi() { return LibraryFunctions<FfiFunctions, BindFfi>("libffi.so.8"); }

}  // namespace qz
