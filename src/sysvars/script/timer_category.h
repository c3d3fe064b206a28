#pragma once
// The TIMER category: the script timers of the program, TIMER(<name>).<key>.
// Without a name the timer is "__Timer"; names compare without regard to case.
// Reading never makes a timer (a missing one reads empty); writing makes a
// missing one, stopped, that runs its label in the current script.
//
// Reader keys: ID (the system timer's identifier), INTERVALL (milliseconds; 0
// stopped, -1 after a failed start or a single tick), ENDLOS ("1" repeating),
// EREIGNIS (the label), BEDINGUNG (the condition); LETZTERTIMER without a name:
// the timer that ticked last.
// Writer keys:
//   START, INTERVALL  empty: the current interval again (a running timer
//                     restarts); a date or time: its time of day in seconds x
//                     1000; otherwise an expression in milliseconds (a value that
//                     is no number stops the timer, one beyond 32 bits changes
//                     nothing)
//   ABLAUFZEIT        a time of day: the timer ticks when it comes (ignored when
//                     it is less than a second away or has passed today)
//   STOPP             stops the timer, which stays; without a name every timer
//                     stops and is dropped
//   EREIGNIS          the label, without surrounding blanks
//   ENDLOS            repeating when the value is a number other than 0
//   BEDINGUNG         the condition, as written
#include <string>

#include "core/run/dispatch.h"
#include "core/writers/sysvar_name.h"

namespace qz {

std::string SubstTimerProps(CategoryQuery& query);
void SetTimerProps(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
