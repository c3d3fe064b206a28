#pragma once
// Registers the commands that make and change script windows and their elements,
// and the window and element values that references read.
namespace qz {

void RegisterWindowCommands();

}  // namespace qz
