#pragma once
// Wires the parts of a stand-alone program into the run time: the readers of the
// resource block and the picture catalog into the script file reader, the mapping
// of resource names into file-name resolution, the two deletion phases of the
// extracted files into the program end, and the shipped plug-ins into the start.
namespace qz {

void RegisterStandAlone();

}  // namespace qz
