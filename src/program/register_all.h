#pragma once
// The one place where every subsystem registers its commands, categories and
// services at start-up. The program registers the parts below the display at
// start and the display's parts when its module is loaded; a program of one
// piece (the tests) registers both at once.
namespace qz {

// The parts below the display: what every start needs.
void RegisterBase();
// The display's parts: windows, pictures, media and what they serve the base.
void RegisterDisplayProgram();
// Both, in the order the program registers them.
void RegisterAll();

}  // namespace qz
