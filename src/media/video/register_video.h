#pragma once
// Registers the video command, closing the video at program end and emptying
// the animation table when a run starts.
namespace qz {

void RegisterVideo();

}  // namespace qz
