#pragma once
// clImageCache: the menu pictures of one window, one per picture name (upper
// case), made on first request and kept until the window goes, because every
// entry that shows one keeps showing it.
#include <QImage>
#include <functional>
#include <string>
#include <unordered_map>

namespace qz {

class clImageCache {
 public:
  // Loads the picture of an upper-cased name at menu size; a null image when
  // it cannot be loaded.
  using Loader = std::function<QImage(const std::string& key)>;

  // The cached picture of the name; a name that cannot be loaded gives a null
  // image and is not cached, so that a later request tries again.
  QImage GetHPicture(const std::string& Filename, const Loader& load);
  void Dispose() { pictures_.clear(); }
  size_t Count() const { return pictures_.size(); }

 private:
  std::unordered_map<std::string, QImage> pictures_;
};

}  // namespace qz
