#pragma once
// libffi, opened on the first call into a shared library a script names: most
// scripts make none and should not load it at start.
#include <ffi.h>

#include "platform/libraries/optional_library.h"

namespace qz {

// The type records (sint32, pointer) are the library's own, by address.
#define QZ_FFI_FUNCTIONS(F)  \
  F(prepCif, ffi_prep_cif)   \
  F(call, ffi_call)          \
  F(sint32, ffi_type_sint32) \
  F(pointer, ffi_type_pointer)
QZ_OPTIONAL_LIBRARY(FfiFunctions, Ffi, "libffi.so.8", "libffi8", QZ_FFI_FUNCTIONS)

}  // namespace qz
