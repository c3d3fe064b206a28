#pragma once
// Large texts (a file read whole, a text command's copy of a variable) are made
// and freed line after line. Left to its defaults, the allocator hands blocks of
// a megabyte back to the system at once and asks for fresh pages on the next
// line; on a virtual machine every fresh page is a fault of tens of
// microseconds, so a 1 MB copy cost more than ten times its memcpy. Kept, a freed
// block serves the next line from memory that is already mapped.
namespace qz {

// Sets the allocator's limits once per process; later calls do nothing.
void KeepFreedMemoryForReuse();

}  // namespace qz
