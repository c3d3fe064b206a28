#pragma once

namespace qz {

// Fills the slots of the text output, printing and font dialog commands.
void RegisterTextOutput();

}  // namespace qz
