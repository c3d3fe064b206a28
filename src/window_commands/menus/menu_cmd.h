#pragma once
// The menu commands: command 50 builds the menu bar of a script window one entry
// per line (a top-level menu, an item, a separator or a submenu, or a change of
// an item that exists); command 54 shows a popup menu built from the lines of its
// main parameter and runs the label of the choice.
namespace qz {

class clScriptLine;
class F_View;

int MenuCmd(clScriptLine& line);
// Creates or updates one menu entry of the window from the line.
void MakeMenu(const clScriptLine& line, F_View& view);
int PopupMenuCmd(clScriptLine& line);

}  // namespace qz
