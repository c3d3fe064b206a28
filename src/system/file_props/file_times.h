#pragma once
// The three times of a file or folder as dates of the run time: creation, last
// write and last access, in local wall-clock time to the second. Linux keeps the
// creation time as the birth time where the file system records one (statx); it
// can be read but not set, so a creation time given to SetFileTimes changes
// nothing. A zero date (day 0 at midnight) stands for "no time": read, it means
// the entry could not be reached; given to SetFileTimes, "keep this time".
#include <cstdint>
#include <string>

#include "core/expressions/date_text.h"

namespace qz {

struct FileTimes {
  DateTimeValue creation;
  DateTimeValue lastWrite;
  DateTimeValue lastAccess;
};

// The times of the file a script path names; all three zero when it cannot be
// reached or is a folder (the classic reader opens it as a file, which a folder
// is not). A file system without birth times gives the last status change as the
// creation time, the nearest it keeps.
FileTimes GetFileTimes(const std::string& scriptPath);

// The times of a file or a folder; all three zero when it cannot be reached.
FileTimes GetEntryTimes(const std::string& scriptPath, bool foldersToo = true);

// Sets the times that are not zero and keeps the others. False when the entry
// cannot be reached or the system refuses.
bool SetFileTimes(const std::string& scriptPath, const FileTimes& times);

// A UTC moment (seconds since 1970) as a local date and time.
DateTimeValue FileTimeToDate(int64_t utcSeconds);

// A local date and time as a UTC moment (seconds since 1970).
int64_t DateToFileTime(const DateTimeValue& date);

// True for the zero date.
bool IsZeroDate(const DateTimeValue& date);

}  // namespace qz
