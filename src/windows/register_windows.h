#pragma once
// Registers the script windows at start-up: the core's window factory and mouse
// position, the close of all windows at the end of a run, the shapes' route of
// the system-variable writer, the service window, and an open script window as
// something that keeps the program alive after its main run.
namespace qz {

void RegisterWindows();

}  // namespace qz
