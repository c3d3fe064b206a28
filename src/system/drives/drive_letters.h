#pragma once
// The drive letters scripts see. A letter maps to a native folder through the
// environment variable QUAZOR_DRIVE_<X> or the line "drive_<x>=<folder>" of
// quazor.conf (C: is "/" unless set); removable and optical volumes mounted under
// /media or /run/media take the next free letters from D: in mount order while
// they are mounted. The letters live in the path mapper's drive table, so file
// paths and the drive list agree.
#include <string>

namespace qz {

// Reads the settings and the mounts again and brings the drive table up to date.
// Letters that tests or other code set are kept unless a setting names them.
void RefreshDriveTable();

// The drive roots in letter order: "C:\" CR LF "D:\" ...
std::string ListDrives();
// True when the text occurs in the drive list, without regard to case: "C",
// "c:" and "C:\" find drive C; "" and "\" are found whenever a drive exists.
bool DriveExists(const std::string& drive);
// The first letter from D to Z that no drive uses, with ":"; "" when all are used.
std::string GetFreeDriveLetter();

}  // namespace qz
