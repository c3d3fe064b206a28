#pragma once
// Registers the drawing command with the run loop.
namespace qz {

void RegisterDrawing();

}  // namespace qz
