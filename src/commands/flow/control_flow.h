#pragma once
// The control-flow commands of the run loop:
//   IF (29), ELSE (17) and END (18): blocks nest by counting IF and END lines;
//     an ELSE with a condition is an else-if, one without options the else;
//   leave and end (5): its options, in stored order, guard the rest (B), show a
//     box (M), leave the innermost loop (S) or IF block (L), end the script (C),
//     or end the session or the system (U, V, W, X, Y);
//   call, jump and event timer (44): a call pushes its line on the return stack,
//     a jump (P) does not; "EREIGNIS:" calls a label of the script object's
//     owner; option I runs the label every V seconds from a script timer;
//   return (45): back to the line of the call, leaving a value for the caller.
// Lines whose flag bit 0 is set are invisible to every scan.
#include <cstdint>
#include <string>

#include "model/script/command_numbers.h"

namespace qz {

class clScriptContext;
class clScriptLine;

// Moves index to the line that ends the current IF block or branch: the END of the
// block, or with skipElse false also an ELSE of the same block. Index stays when
// there is none.
void SkipBlock(int32_t& index, bool skipElse);

void IfCmd(clScriptLine& line);
void ElseCmd(clScriptLine& line);
void LeaveCmd(clScriptLine& line);
void CallCmd(clScriptLine& line);
void ReturnCmd(clScriptLine& line);

// The line of a call target in the context, -1 when there is none: the label
// with a parameter list ("Name(*)") first, then the plain one, each tried with the
// object's names first. When found, the arguments are bound to the label's
// parameters under the label as the call identifier.
int32_t FindCallLabel(clScriptContext* context, const std::string& label,
                      const std::string& objName, const std::string& objID,
                      const std::string& args);

// The line of a label, trying "ObjName(ObjID)_Label" and "ObjName_Label" before
// "Label"; -1 when none exists or there is no context.
int32_t FindObjLabel(clScriptContext* context, const std::string& labelName,
                     const std::string& objName, const std::string& objID);

}  // namespace qz
