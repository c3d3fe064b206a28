#include "media/video/media_objects.h"

#include "platform/text/text.h"

namespace qz {

clAnimation* FindMediaObject(std::string_view key) {
  auto& objects = MediaObjectTable().gMediaObjects;
  const auto found = objects.find(UpperAnsi(key));
  return found == objects.end() ? nullptr : found->second.get();
}

void KeepMediaObject(std::string_view key, std::unique_ptr<clAnimation> animation) {
  MediaObjectTable().gMediaObjects.try_emplace(UpperAnsi(key), std::move(animation));
}

std::unique_ptr<clAnimation> TakeMediaObject(std::string_view key) {
  auto& objects = MediaObjectTable().gMediaObjects;
  const auto found = objects.find(UpperAnsi(key));
  if (found == objects.end()) return nullptr;
  std::unique_ptr<clAnimation> taken = std::move(found->second);
  objects.erase(found);
  return taken;
}

void DropAllMediaObjects() {
  // Moved out first: destroying an element may run code that looks at the table.
  auto objects = std::move(MediaObjectTable().gMediaObjects);
  MediaObjectTable().gMediaObjects.clear();
}

}  // namespace qz
