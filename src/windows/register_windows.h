#pragma once
// Registers the script windows at start-up: the core's window factory and mouse
// position, the close of all windows at the end of a run, and an open script
// window as something that keeps the program alive after its main run.
namespace qz {

void RegisterWindows();

}  // namespace qz
