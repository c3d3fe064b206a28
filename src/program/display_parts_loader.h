#pragma once
// The program keeps the display's parts in a module of its own, which it
// carries in its own file and loads the first time a script needs them: a
// script that shows nothing starts without Qt's GUI libraries, whose loading is
// most of a start's cost.
namespace qz {

// The section of the program's file that holds the module, and its one entry.
inline constexpr const char* kDisplayModuleSection = ".quazor_display";
inline constexpr const char* kDisplayModuleEntry = "quazor_register_display";

// Makes the module the loader of the display's parts.
void LoadDisplayPartsFromModule();

}  // namespace qz
