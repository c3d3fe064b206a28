#include "media/register_media.h"

#include "media/sources/picture_names.h"
#include "services/media_service.h"

namespace qz {

void RegisterMedia() {
  Media().LoadPictureByName = [](const std::string& name, int32_t& colour, int16_t& keep) {
    return LoadPictureByName(name, colour, keep != 0);
  };
}

}  // namespace qz
