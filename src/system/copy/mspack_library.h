#pragma once
// libmspack, opened on the first compressed file that is expanded: a script that
// expands none should not load it at start.
#include <mspack.h>

#include "platform/libraries/optional_library.h"

namespace qz {

#define QZ_MSPACK_FUNCTIONS(F)                               \
  F(createSzddDecompressor, mspack_create_szdd_decompressor) \
  F(destroySzddDecompressor, mspack_destroy_szdd_decompressor)
QZ_LIBRARY_FUNCTIONS(MsPackFunctions, QZ_MSPACK_FUNCTIONS)

// The library's functions; nullptr when it is missing (said once on stderr).
inline const MsPackFunctions* MsPack() {
  return LibraryFunctions<MsPackFunctions>("libmspack.so.0");
}

}  // namespace qz
