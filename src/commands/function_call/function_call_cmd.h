#pragma once
// The function-call command (53): calls a label of the macro context (a macro,
// or a label of an external script file that it loads there once, under the
// marker label "~MAKRO:<file>"; a function that a loaded file lacks is reported
// missing, the file is not loaded again) or a procedure of script code (VBScript or
// JScript, from a file or from the line) through the script-language service.
// Options: " " the function, "®" the file, "¯" the code, T the time limit in
// seconds, D label call, V VBScript, J JScript (of D, V, J the later wins), F a
// new macro context first, C the called label reaches the caller's variables
// through a parent link instead of using them directly.
namespace qz {

class clScriptLine;

int CallFunctionCmd(clScriptLine& line);

// Registers the command.
void RegisterFunctionCall();

}  // namespace qz
