#include "system/copy/mspack_library.h"

#include "platform/libraries/optional_library.h"

namespace qz {
namespace {

MsPackFunctions BindMsPack(OptionalLibrary& library) {
  MsPackFunctions f;
  library.Bind(f.createSzddDecompressor, "mspack_create_szdd_decompressor");
  library.Bind(f.destroySzddDecompressor, "mspack_destroy_szdd_decompressor");
  return f;
}

}  // namespace

const MsPackFunctions* MsPack() {
  return LibraryFunctions<MsPackFunctions, BindMsPack>("libmspack.so.0");
}

}  // namespace qz
