#pragma once
// The animation elements the video command made, by the key of the line that
// made them (compared without regard to case). Dropping one destroys its element.
// A new run starts with none.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "media/video/cl_animation.h"
#include "platform/runtime.h"

namespace qz {

struct MediaObjects {
  // Upper-cased key -> object.
  std::map<std::string, std::unique_ptr<clAnimation>> gMediaObjects;
};

inline MediaObjects& MediaObjectTable() { return CurrentState<MediaObjects>(); }

// The object stored under the key; nullptr when there is none.
clAnimation* FindMediaObject(std::string_view key);
// Keeps the object under the key unless one is stored there already (then the
// given one is dropped unless it is that one).
void KeepMediaObject(std::string_view key, std::unique_ptr<clAnimation> animation);
// Drops the object of the key and returns it (the caller may keep using it);
// nullptr when there is none.
std::unique_ptr<clAnimation> TakeMediaObject(std::string_view key);
// Drops every object.
void DropAllMediaObjects();

}  // namespace qz
