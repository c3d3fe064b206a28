#pragma once
// A failing step raises a ScriptFault carrying the classic run-time error number
// and a German text; the run loop's per-step guard turns it into the pending error
// a script can react to.
#include <stdexcept>
#include <string>

namespace qz {

// Classic run-time error numbers used across the run time.
namespace err {
inline constexpr int kIllegalCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscript = 9;
inline constexpr int kArrayLocked = 10;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kOutOfStack = 28;
inline constexpr int kBadFileNameOrNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIo = 57;
inline constexpr int kFileExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kBadPropertyValue = 380;
inline constexpr int kNoSuchMember = 438;
inline constexpr int kWrongArguments = 450;
inline constexpr int kPrinterError = 482;
}  // namespace err

class ScriptFault : public std::runtime_error {
 public:
  // text is Windows-1252, as every script-visible text.
  ScriptFault(int number, std::string text)
      : std::runtime_error(text), number_(number), text_(std::move(text)) {}
  int Number() const { return number_; }
  const std::string& Text() const { return text_; }

 private:
  int number_;
  std::string text_;
};

// The classic description of an error number ("Division durch Null", ...), in
// Windows-1252; "Anwendungs- oder objektdefinierter Fehler" for numbers it does not
// know, and an empty text for 0 (no error).
std::string ErrorDescription(int number);

// The description a file command's error number is reported with: the
// system's own text when the system's last error says that another program
// holds the file (the classic number gives no such text), else the classic one.
std::string FileErrorDescription(int number);

// Raises the fault for an error number with its classic description.
[[noreturn]] void RaiseError(int number);

// The classic error number for a POSIX errno (53, 76, 70, 61, 58, 57, ...) of a
// failed system call, which is recorded as the last system error (system_error.h).
int ErrnoToError(int posixErrno);

}  // namespace qz
