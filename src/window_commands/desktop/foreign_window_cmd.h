#pragma once
// Command 30: moves, sizes, centres, activates, closes, minimises, maximises,
// restores, renames and fades a window of another program (or of this one),
// the foreground window unless option T finds another. The options act in the
// order they stand, each on the window chosen at that moment.
namespace qz {

class clScriptLine;

// Always 0: a failing step ends the command without a message.
int ForeignWindowCmd(clScriptLine& line);

}  // namespace qz
