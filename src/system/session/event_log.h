#pragma once
// Entries in the system log (syslog(3), ident the program's name, facility
// user) in place of the application event log. QUAZOR_EVENT_LOG=<file> sends
// them to that file instead, one UTF-8 line "<kind> TAB <text>" each, so tests
// never write to the machine's log.
#include <string_view>

namespace qz {

enum class EventKind { kError, kWarning, kInformation };

// text: Windows-1252; a line break inside it is kept in the system log and
// written as "\n" in the file.
void WriteEventLog(EventKind kind, std::string_view text);

}  // namespace qz
