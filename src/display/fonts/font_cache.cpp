#include "display/fonts/font_cache.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace qz {
namespace {

struct FontConfigFree {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

}  // namespace

bool RescanFontFolder(const std::string& folder) {
  // A configuration of its own, loaded now: the one Qt loaded at start-up knows
  // the environment of then, and building its font list again would be slow.
  const std::unique_ptr<FcConfig, FontConfigFree> config(FcInitLoadConfig());
  if (!config) return false;
  // Forced: the folder's time stamp may not have moved within the cache's resolution.
  FcCache* cache =
      FcDirCacheRead(reinterpret_cast<const FcChar8*>(folder.c_str()), FcTrue, config.get());
  if (cache == nullptr) return false;
  FcDirCacheUnload(cache);
  return true;
}

}  // namespace qz
