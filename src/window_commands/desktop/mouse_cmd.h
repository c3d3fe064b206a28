#pragma once
// Command 37: the mouse for the script. Its first option's letter chooses the
// pointer (A-Q, N hides it) of the program or of a script window (R, Q), a
// cursor file (Z) replaces the shape; W lets the current window draw the
// selection rectangle; 1 keeps the pointer inside the current window; S moves
// the pointer (X, Y) and clicks (T, with U Shift or V Ctrl).
namespace qz {

class clScriptLine;

// Always 0: a missing window is reported by the command itself.
int MouseCmd(clScriptLine& line);

// What the run's end undoes: the hidden cursor and the confinement.
void ReleaseMouse();

}  // namespace qz
