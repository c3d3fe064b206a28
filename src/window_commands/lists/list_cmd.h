#pragma once
// The list command (52): creates, changes and removes the list boxes, combo
// boxes, folder lists and drive lists of a script window, and fills, sorts,
// selects and removes their items. The element is looked up by its ID among
// all four kinds and created, of the kind the line's letters choose, when it
// is not there; the options then apply in the order of the list command's
// steps, whatever order the line gives them in.
namespace qz {

class clScriptLine;

int ListCmd(clScriptLine& line);

}  // namespace qz
