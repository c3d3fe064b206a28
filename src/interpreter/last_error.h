#pragma once
// gLastError: the record of the last reported error, read by the FEHLER category.
#include <QDateTime>
#include <cstdint>
#include <string>

#include "interpreter/runtime.h"

namespace qz {

struct LastError {
  int32_t Command = 0;      // command number of the line reported from
  std::string Text;         // the message passed in
  std::string Description;  // the pending error's text, else extra text, else title
  int32_t Number = 0;       // the pending error's number, else the number passed in
  int32_t Line = 0;         // gCurLine at the time of the report
  QDateTime Time;           // the moment of the report
  int16_t Answer = 0;       // button of the last box; 5 errors not shown; -1 silent
};

inline LastError& gLastError() { return Rt().Get<LastError>(); }

}  // namespace qz
