#pragma once
// libmspack, opened on the first compressed file that is expanded: a script that
// expands none should not load it at start.
#include <mspack.h>

#include "platform/libraries/optional_library.h"

namespace qz {

#define QZ_MSPACK_FUNCTIONS(F)                               \
  F(createSzddDecompressor, mspack_create_szdd_decompressor) \
  F(destroySzddDecompressor, mspack_destroy_szdd_decompressor)
QZ_OPTIONAL_LIBRARY(MsPackFunctions, MsPack, "libmspack.so.0", "libmspack0", QZ_MSPACK_FUNCTIONS)

}  // namespace qz
