#pragma once
// The test seam QUAZOR_MEDIA_LOG=<file>: every multimedia command string sent is
// appended exactly, one a line, and the beeps as "MessageBeep <type>" and "Beep".
#include <string>

namespace qz {

void AppendMediaLog(const std::string& line);

}  // namespace qz
