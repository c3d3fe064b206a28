#pragma once
// Registers the capture object's AUFNAHME reader and writer, the webcam frames
// for the picture sources and its release at the end of a run.
namespace qz {

void RegisterCapture();

}  // namespace qz
