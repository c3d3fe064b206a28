#pragma once
// gLastError: the record of the last reported error, read by the FEHLER category.
// The run preparation empties it; each report overwrites every field but Answer.
#include <QDateTime>
#include <cstdint>
#include <string>

#include "platform/runtime.h"

namespace qz {

// Answer while run option "S" silences errors: reports show no box.
inline constexpr int16_t kErrorsSilent = -1;
// Answer when the script's error boxes are switched off.
inline constexpr int16_t kErrorsNotShown = 5;

struct LastErrorRecord {
  int32_t Command = 0;      // command number of the line at gCurLine; 0 for line 0
  std::string Text;         // the message passed in
  std::string Description;  // the pending error's text, else extra text, else title
  int32_t Number = 0;       // the pending error's number, else the number passed in
  int32_t Line = 0;         // gCurLine at the time of the report
  QDateTime Time;           // the moment of the report
  int16_t Answer = 0;       // button of the last box (3, 4, 5, 1); 5 not shown; -1 silent
};

inline LastErrorRecord& LastError() { return CurrentState<LastErrorRecord>(); }

}  // namespace qz
