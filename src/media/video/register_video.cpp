#include "media/video/register_video.h"

#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "media/video/media_objects.h"
#include "media/video/video_cmd.h"
#include "model/script/command_numbers.h"
#include "services/media_service.h"

namespace qz {

void RegisterVideo() {
  Dispatch().commands[kVideoCommand] = VideoCmd;
  Media().CloseVideo = CloseVideo;
  Lifecycle().onPrepareRun.push_back(DropAllMediaObjects);
}

}  // namespace qz
