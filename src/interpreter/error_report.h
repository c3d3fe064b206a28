#pragma once
// The central script error: records it for the FEHLER category, runs the script's
// error label, shows the Abort/Retry/Ignore box and acts on the answer.
#include <cstdint>
#include <string>

namespace qz {

// Returns 0 nothing reported; 3 errors silent or Abort; 4 Retry; 5 Ignore or errors
// not shown; 1 OK in an OK-only box.
int16_t ReportScriptError(const std::string& message, const std::string& title = "Fehler",
                          int16_t onlyIfError = 0, bool handleAnswer = true,
                          int32_t errorNumber = 0, const std::string& extraText = {},
                          bool okOnly = false);

// The smaller box for a pending run-time failure; true when the user chose Abort.
bool ShowRuntimeError(const std::string& message, const std::string& title,
                      int16_t onlyIfError = 0);

}  // namespace qz
