#pragma once
// Registers the sound command, the SOUND and VIDEO readers and writers, the
// MULTIMEDIA keyword writer and the media service's StopAllMedia.
namespace qz {

void RegisterMedia();

}  // namespace qz
