#pragma once
// libmspack, opened on the first compressed file that is expanded: a script that
// expands none should not load it at start.
#include <mspack.h>

namespace qz {

struct MsPackFunctions {
  decltype(&mspack_create_szdd_decompressor) createSzddDecompressor = nullptr;
  decltype(&mspack_destroy_szdd_decompressor) destroySzddDecompressor = nullptr;
};

// The library's functions; nullptr when it is missing (said once on stderr).
const MsPackFunctions* MsPack();

}  // namespace qz
