#pragma once
// Between the program and the media player module: the module's factory and
// the few program functions its player uses, handed over as a table so that
// the module links against nothing of the program. The version changes with
// every change of this table or of MediaPlayback; a module of another version
// makes no player.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "media/mci/media_backend.h"
#include "media/sound/wav_reader.h"

class QWidget;

namespace qz {

constexpr int kMediaPlayerModuleVersion = 1;
constexpr const char* kMediaPlayerModuleFile = "quazor_media_player.so";
constexpr const char* kMediaPlayerFactory = "QuazorMakeMediaPlayer";
// The package of Qt Multimedia, which the program's package only recommends.
constexpr const char* kMediaPlayerPackage = "libqt6multimedia6";

struct MediaPlayerServices {
  // The test seam's log of failures (media_log.h).
  void (*log)(const std::string& line);
  // The widget of a window or element handle; null for an unknown one.
  QWidget* (*widgetByHandle)(int64_t handle);
  std::optional<WaveFormat> (*readWaveHeader)(std::string_view bytes);
};

// The module's factory: a new player the caller owns, or null for another version.
using MakeMediaPlayerFunction = MediaPlayback*(int version, const MediaPlayerServices* services);

}  // namespace qz
