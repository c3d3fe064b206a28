#pragma once
// Between the program and the camera module: its factory. The camera needs
// nothing of the program beyond CaptureBackend, whose members are all abstract.
// The version changes with every change of CaptureBackend; a module of another
// version makes no camera.
#include "media/capture/capture_backend.h"

namespace qz {

constexpr int kCameraModuleVersion = 1;
constexpr const char* kCameraModuleFile = "quazor_camera.so";
// The package of Qt Multimedia's widgets, which the program's package only recommends.
constexpr const char* kCameraPackage = "libqt6multimediawidgets6";
constexpr const char* kCameraFactory = "QuazorMakeCamera";

// The module's factory: a new camera the caller owns, or null for another version.
using MakeCameraFunction = CaptureBackend*(int version);

}  // namespace qz
