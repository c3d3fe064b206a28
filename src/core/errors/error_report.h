#pragma once
// The script error report. A failing step leaves its classic error number and
// German text pending (Run().gError); ReportScriptError records the report in
// gLastError for the FEHLER category, runs the script's error label (while a run
// is active; an error inside the error label does not start it again) and then,
// unless the script silenced errors (run option "S") or switched their boxes
// off, shows the Abort/Retry/Ignore box: Abort ends the program as a user abort,
// Retry lets the run loop execute the failing line again. ShowRuntimeError is the
// smaller box for a pending failure, titled with the line number; it records
// nothing and runs no label.
#include <cstdint>
#include <string>

namespace qz {

// Returns 0 nothing reported; 3 errors silent or Abort; 4 Retry; 5 Ignore or
// errors not shown; 1 OK in an OK-only box. onlyIfError -1: nothing happens
// without a pending error; any value but 0: no box when the report carries no
// error number (the unchanged Answer is returned). handleAnswer: Abort ends the
// program, Retry lowers gCurLine by 1; otherwise the answer is only returned.
int16_t ReportScriptError(const std::string& message, const std::string& title = "Fehler",
                          int16_t onlyIfError = 0, bool handleAnswer = true,
                          int32_t errorNumber = 0, const std::string& extraText = {},
                          bool okOnly = false);

// Ends the program as Abort in a script error box does (a user abort, which
// runs "Programm_Abbruch"), for callers that handle the answer themselves.
[[noreturn]] void EndRunAborted();

// The box "Fehler <title> in Zeile <n>" for the pending failure, shown only while
// a run is active, not stopped and showing errors. True when the user chose
// Abort, which ends the program; Retry lowers gCurLine by 1.
bool ShowRuntimeError(const std::string& message, const std::string& title,
                      int16_t onlyIfError = 0);
// The same box for a failure caught on the spot: the error number and its text
// are pending while the box shows and cleared after it, so the line does not
// fail a second time.
bool ShowRuntimeErrorFor(int errorNumber, const std::string& message, const std::string& title);

}  // namespace qz
