#pragma once
// libffi, opened on the first call into a shared library a script names: most
// scripts make none and should not load it at start.
#include <ffi.h>

namespace qz {

struct FfiFunctions {
  decltype(&ffi_prep_cif) prepCif = nullptr;
  decltype(&ffi_call) call = nullptr;
  ffi_type* sint32 = nullptr;  // the library's own type records, by address
  ffi_type* pointer = nullptr;
};

// The library's functions and types; nullptr when it is missing (said once on
// stderr).
const FfiFunctions* Ffi();

}  // namespace qz
