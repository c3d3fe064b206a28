#pragma once
// The call itself, through libffi. Texts, buffers and every by-reference
// argument are passed as pointers; a 16-bit value sign-extended, a byte
// zero-extended and a 32-bit value as 32-bit integers. A by-reference number
// lives in a zeroed 8-byte slot and is read back at its own width, so a function
// that writes a long, a time_t or a pointer there overruns nothing. Every text
// and buffer gets a closing NUL. The result is read as a 32-bit integer (a
// pointer result is cut to its low 32 bits). Functions with a variable argument
// list are not supported.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extensions/dll_calls/dll_arguments.h"

namespace qz {

// Calls the function with the typed arguments (entries 2 onward) and stores what
// it left in the by-reference arguments back into them. Nothing when the call
// could not be prepared.
std::optional<int32_t> InvokeDllFunction(void* function, std::vector<DllArgument>& args);

// The text a by-reference argument gives back after the call: texts and buffers
// cut at their first NUL, a late text whole, numbers in decimal.
std::string DllWrittenBackText(const DllArgument& arg);

}  // namespace qz
