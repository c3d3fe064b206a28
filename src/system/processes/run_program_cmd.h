#pragma once
// Command 4: starts a program or opens a document. The main parameter names the
// program and, after its first blank outside double quotes, its parameters
// (with option P the main parameter is the file name alone and P holds the
// parameters). The name is looked up as given and in the file-search order.
//
//   direct road (default)  the program starts without a shell; its command line
//                          is split into arguments the Windows way. W waits for
//                          its end, letting events run, and stores the exit code
//                          (259 when a stop request ended the wait). A document
//                          starts the program the desktop opens its type with.
//   shell road (D, or B    the document opens through xdg-open ("open", the
//   with a verb)           default) or is printed through lp ("print");
//                          parameters are not passed.
//   capture road (E)       the program runs with its output and errors captured
//                          into the variable E names.
//   R                      the working folder during the start and the wait.
//
// The window style options A, I, V and F have no counterpart for programs on
// Linux and change nothing. A failed start on the direct or shell road is a
// script error "Fehler bei der Ausführung" (Retry runs the line again); an empty
// main parameter shows "Keine Datei angegeben".
#include "model/script/script_line.h"

namespace qz {

// Returns 0 in every case; a failure is reported inside.
int RunProgramCmd(clScriptLine& line);

}  // namespace qz
