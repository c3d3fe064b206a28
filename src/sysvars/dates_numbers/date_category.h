#pragma once
// The DATUM category: [Qz.DATUM.KEY argument] gives a date in several forms and
// does date arithmetic. The reference date is the argument when it is a date or
// time text, else now (the clock of platform/clock.h). Dates come out in the
// plain form: the short date, with the long time when the time is not midnight,
// or the time alone on day 0.
//
//   LANG, KURZ      the long and the short date
//   WERT            the serial date (days since 30.12.1899, the time the fraction)
//   AUSWERT         the date of a serial (an expression)
//   SQL             month/day/year ("3/5/2021")
//   UNIX, VONUNIX   seconds since 1.1.1970 on the local clock, and back
//   UTC, VONUTC     local time as UTC and back, with the offset in force at that
//                   date (a winter date converted in summer keeps its winter offset)
//   ADDIEREN        "date;amount;interval": the amount of intervals added (default
//                   "d"), or, when the amount is a date or time, the sum of the two
//   SUBTRAHIEREN    "date1;date2" (default now): the difference as a date value
//   DIFFERENZ       "date1;date2;interval": the interval boundaries between them
//   ZEITINSEKUNDEN  the seconds since midnight of a time text ("0" for none)
//   SEKUNDENINZEIT  the time of a number of seconds (a date too from 86400 on)
//   ZEITANGABE      "seconds;digits": the system's interval text (" 1 Min. 14 Sek.")
//   any other key   the reference date
//
// A key that fails (an invalid interval code, a number beyond the dates or 32
// bits, a date that is none where one is needed) gives no value; ADDIEREN and
// SUBTRAHIEREN give "" for a date that is none.
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstDateProps(CategoryQuery& query);

}  // namespace qz
