#pragma once
// The last system error in the numbering scripts know from Windows (2 file not
// found, 3 path not found, 5 access denied, 112 disk full, 183 already exists,
// ...). A failing system call of the run time records it (fault.h maps every
// errno that reaches a script through here); the FEHLER category reads it
// (DLLFEHLER, LETZTERDLLFEHLER) and names it in German (DLLFEHLERTEXT). The
// values belong to the calling thread, as the system's own do.
#include <cstdint>
#include <string>

namespace qz {

namespace winerr {
inline constexpr int32_t kSuccess = 0;
inline constexpr int32_t kFileNotFound = 2;
inline constexpr int32_t kPathNotFound = 3;
inline constexpr int32_t kTooManyOpenFiles = 4;
inline constexpr int32_t kAccessDenied = 5;
inline constexpr int32_t kInvalidHandle = 6;
inline constexpr int32_t kNotEnoughMemory = 8;
inline constexpr int32_t kNotSameDevice = 17;
inline constexpr int32_t kWriteProtect = 19;
inline constexpr int32_t kSharingViolation = 32;
inline constexpr int32_t kNotSupported = 50;
inline constexpr int32_t kInvalidParameter = 87;
inline constexpr int32_t kBrokenPipe = 109;
inline constexpr int32_t kDiskFull = 112;
inline constexpr int32_t kDirNotEmpty = 145;
inline constexpr int32_t kAlreadyExists = 183;
inline constexpr int32_t kFilenameTooLong = 206;
inline constexpr int32_t kOperationAborted = 995;
inline constexpr int32_t kIoDevice = 1117;
inline constexpr int32_t kCantResolveFilename = 1921;
inline constexpr int32_t kTimeout = 1460;
}  // namespace winerr

// The Windows error number for a POSIX errno (0 for 0).
int32_t WindowsErrorOf(int posixErrno);

// A system call failed with errno: its Windows number becomes the current error
// and is saved as the error of the most recent system call.
void RecordSystemError(int posixErrno);

// The current error (what the system's GetLastError gives) and the one saved
// right after the most recent system call; 0 before any.
int32_t LastSystemError();
int32_t SavedSystemError();

// For callers of foreign code: sets the current error, and saves it.
void SetLastSystemError(int32_t code);
void SaveLastSystemError();

// The German text of an error number, ending in CR LF as the system's texts do;
// "Fehler <n>" for a number without a text.
std::string SystemErrorText(int32_t code);

// The C library's English description of an errno value, whatever the locale
// (the program's own notes on stderr read the same with or without one).
const char* ErrnoText(int posixErrno);

}  // namespace qz
