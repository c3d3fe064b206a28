#pragma once
// Command 41: shows, places, colours and fills the status window.
namespace qz {

class clScriptLine;

int StatusWindowCmd(clScriptLine& line);

}  // namespace qz
