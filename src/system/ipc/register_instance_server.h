#pragma once
// Every run listens for other instances from its start, whether or not it shows
// anything: the instance server starts before the run and stops at the end,
// a script that can still be reached by a peer keeps running after its main
// run, and message names are registered in the table all instances share.
namespace qz {

void RegisterInstanceServer();

}  // namespace qz
