#pragma once
// Calls into shared libraries that a script names through the SYSTEM category:
// a whole call text ("libc.so.6;abs;-7"), or a named signature that holds the
// library, the function and the arguments' forms and is called with actual
// arguments. The function's result comes back as signed decimal text; the
// arguments named "Variable=value" store what the function left in them into the
// current script's variables, in argument order. Signatures live until the next
// run starts.
#include <string>
#include <vector>

#include "extensions/dll_calls/dll_arguments.h"
#include "platform/runtime.h"

namespace qz {

struct DllSignature {
  std::string Name;
  std::vector<DllArgument> Args;
};

struct DllSignatureState {
  std::vector<DllSignature> signatures;
};

inline DllSignatureState& DllSignatures() { return CurrentState<DllSignatureState>(); }

// Empties the library and the signature table (program start).
void InitDllCall();
// Empties the signature table (each run start).
void ClearDllSignatures();

// Defines or replaces (names compared without regard to case) a signature; a
// call text without an argument is reported as an invalid signature and kept.
// An empty name does nothing.
void DefineDllSignature(const std::string& name, const std::string& callText);

// Parses, types and calls; "" when no call was made (no function named, a
// number out of its range, a library or function not found).
std::string CallDllDirect(const std::string& callText);

// Calls a signature with actual arguments; an undefined signature is reported,
// an empty argument text makes no call; both give "".
std::string CallDllBySignature(const std::string& name, const std::string& argText);

// Calls a typed call (library and function in entries 0 and 1) and writes the
// by-reference arguments back; the result as text, "" without a call.
std::string ExecuteDllCall(std::vector<DllArgument>& args);

// No .NET loader exists on this system: always false, and nothing is loaded.
bool IsDotNetInstalled();

}  // namespace qz
