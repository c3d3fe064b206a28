#pragma once
// The element command (38): creates, changes, focuses and removes the push
// buttons, check boxes, option buttons, text fields, labels, images, scroll bars
// and picture boxes of a script window. The element is looked up by its ID
// within the list of its kind and created when it is not there; every option
// then applies to it.
namespace qz {

class clScriptLine;

int ElementCmd(clScriptLine& line);

}  // namespace qz
