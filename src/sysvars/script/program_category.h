#pragma once
// The PROGRAMM category: the running program itself. [Qz.PROGRAMM.PROPERTY] reads
//
//   DATUM            the fixed build date in the short date form
//   VERSION, VERSIONR, VERSIONL, VERSIONI   the program's version in four forms
//   BUILD "1", QZVERSION "4.0.5", QZVERSIONR "4.0.5.1", QZVERSIONL "400005",
//   QZVERSIONI "40000501", BETA "0"          the run time's fixed product version
//   PFAD             the program's folder, with a trailing separator
//   NAME             the program file's name without folder and extension
//   TITEL            the program's title
//   TASKSICHTBAR     "1" when the program shows in the task list
//   PRIORITÄT        the program's priority: 1 idle, 2 normal, 3 high, 4 real time,
//                    0 any other
//   EREIGNISVARIABLE(pattern)   the variables of the active event-filter entries
//                    whose pattern fits the given one ("*": all), one a line
//   any other name   the application object's property of that name; nothing
//                    for a name that is no property
//
// and PROGRAMM.PROPERTY := value writes TITEL, TASKSICHTBAR (an expression),
// PRIORITÄT (an expression: 1 to 4, anything else changes nothing),
// EREIGNISVARIABLE(pattern) := variable (adds an event-filter entry: while the
// variable holds a number other than 0, events whose label fits the pattern do
// not run), EREIGNISVARIABLENLÖSCHEN := variable (disables the entries of that
// variable; "*" removes every entry), or a writable application property.
#include <string>

#include "core/run/dispatch.h"
#include "core/writers/sysvar_name.h"

namespace qz {

std::string SubstProgramProps(CategoryQuery& query);
void SetProgramProps(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
