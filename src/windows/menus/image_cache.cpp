#include "windows/menus/image_cache.h"

#include "platform/text/text.h"

namespace qz {

QImage clImageCache::GetHPicture(const std::string& Filename, const Loader& load) {
  const std::string key = UpperAnsi(Filename);
  const auto found = pictures_.find(key);
  if (found != pictures_.end()) return found->second;
  QImage picture = load ? load(key) : QImage();
  if (picture.isNull()) return {};
  pictures_.emplace(key, picture);
  return picture;
}

}  // namespace qz
