#pragma once
// Sending keys (20): the keys of the option text, in the send-keys syntax, go to
// the window that has the focus through X11; a text that breaks the syntax is an
// illegal call. Option W waits until the keys have been handled.
namespace qz {

class clScriptLine;

// Returns 0, as every command the run loop performs.
int SendKeysCmd(clScriptLine& line);

}  // namespace qz
