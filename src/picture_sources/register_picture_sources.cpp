#include "picture_sources/register_picture_sources.h"

#include "picture_sources/picture_names.h"
#include "services/media_service.h"

namespace qz {

void RegisterPictureSources() {
  Media().LoadPictureByName = [](const std::string& name, int32_t& colour, int16_t& keep) {
    return LoadPictureByName(name, colour, keep != 0);
  };
}

}  // namespace qz
