#pragma once
// The PROZESS category: [Qz.PROZESS.PROPERTY search] reads a process of the
// system, found by its ID or by a pattern for its program's file name (the first
// that matches); an empty search text selects none (ID "0"), a search text that
// finds none gives "" for every property.
//
//   LISTE        the IDs of the processes whose program matches the search text
//                (all without one), joined by ","
//   EXE          the program's file name
//   USAGE        0
//   ID           the process ID
//   PARENTID     the parent's process ID
//   THREADS      the number of threads
//   PRIORITÄT    1 idle, 2 normal, 3 high, 4 real time, 0 other; without search
//                text of the run time's own process
//   ZEIT.START   the start as date and time
//   ZEIT.ENDE    the end, which a running process has not: the zero date
//   ZEIT.KERNEL  the processor time in the kernel, in seconds
//   ZEIT.USER    the processor time in the program, in seconds
//
// The writer: PROZESS.PRIORITÄT search := level sets the priority (no search
// text: of the own process); PROZESS.BEENDEN search := code ends the process
// (SIGKILL; the own process ends with the code). Other names change nothing.
#include <string>

#include "core/run/dispatch.h"
#include "core/writers/sysvar_name.h"

namespace qz {

std::string SubstProcessProps(CategoryQuery& query);

void SetProcessProps(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
