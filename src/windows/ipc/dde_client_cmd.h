#pragma once
// The DDE command: links to an application's topic (another instance, or this
// one served in process), executes a command, requests or pokes the item, and
// always closes the link and clears the busy flag, also after a failure.
namespace qz {

class clScriptLine;

int DdeCmd(clScriptLine& line);
void RegisterDdeCommand();

}  // namespace qz
