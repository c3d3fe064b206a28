#pragma once
// The file-write command (8) writes the text of option ® into the file of the
// main parameter (relative to the current folder; not searched elsewhere):
// - L, or a file that does not exist yet: the file holds the text and a line
//   break afterwards (in every mode);
// - A: the text is appended as a new line;
// - P: the text's bytes are written at byte position O (1 = the first byte;
//   without O after the end), without a line break;
// - V (the default), H, R: the text is inserted before or after the line chosen
//   by Z (its number) and/or T (a pattern), or replaces it (an empty text deletes
//   it); see line_edit.h.
// N leaves the line break after the text out. Of A, P, V, H and R the last one
// given decides. Line breaks are written as CR LF.
//
// A file that does not exist yet is created under its own name (an exclusive
// create). A file that is replaced (L on an existing file, and every edit) gets
// its new content through a temporary file beside it and one rename, so a
// failure leaves the old file as it was; where no temporary file can be made
// beside it (a folder the user may not write), it is written in place. A file
// that the user may not write (read-only) and anything but a regular file (a
// folder, a pipe, a device) are refused with the access error (75). Byte
// positions are 64-bit.
namespace qz {

class clScriptLine;

// Command 8: 0, or the classic error number of the failure, which the run loop
// reports as "Fehlschlag beim Schreiben in Datei". A line number beyond the last
// line + 1 shows "Zeilennummer zu hoch" itself and leaves the file unchanged.
int WriteFileCmd(clScriptLine& line);

// Makes WriteFileCmd the file write of the system service.
void InstallWriteFileService();

}  // namespace qz
