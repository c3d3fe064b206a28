#pragma once
// The host routine that DLL plug-ins call back (QzHostCallback of
// sdk/quazor_plugin.h): a request word, a parameter, its length, flags and a
// result buffer. It does the work with the interpreter's own services and
// answers with a number; text answers are copied into the plug-in's buffer.
//
// Nothing unwinds into the plug-in: whatever a request raises is caught, and the
// answer is what the request had set before (0 for most).
#include <cstdint>
#include <string_view>

extern "C" int32_t DllCallback(const char* command, const char* param, int32_t length,
                               int32_t flags, char* result);

namespace qz {

// Copies text to the start of a plug-in's buffer, without a NUL, when it fits:
// the buffer's room is the number of bytes before its first NUL. The text's
// length either way; nothing is copied into a missing buffer.
int32_t CopyToDllBuffer(char* result, std::string_view text);

}  // namespace qz
