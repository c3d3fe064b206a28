#include "platform/system_error.h"

#include <locale.h>
#include <string.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace qz {
namespace {

thread_local int32_t gCurrentError = winerr::kSuccess;
thread_local int32_t gSavedError = winerr::kSuccess;

struct ErrorCodeText {
  int32_t code;
  std::string_view text;  // Windows-1252, without the line end
};

// The texts of the numbers the run time produces. A literal is split where an
// escaped umlaut is followed by a letter that would otherwise extend the escape.
constexpr std::array kErrorCodeTexts = {
    ErrorCodeText{winerr::kSuccess, "Der Vorgang wurde erfolgreich beendet."},
    ErrorCodeText{winerr::kFileNotFound, "Das System kann die angegebene Datei nicht finden."},
    ErrorCodeText{winerr::kPathNotFound, "Das System kann den angegebenen Pfad nicht finden."},
    ErrorCodeText{winerr::kTooManyOpenFiles,
              "Das System kann die Datei nicht \xF6"
              "ffnen."},
    ErrorCodeText{winerr::kAccessDenied, "Zugriff verweigert"},
    ErrorCodeText{winerr::kInvalidHandle, "Das Handle ist ung\xFCltig."},
    ErrorCodeText{winerr::kNotEnoughMemory,
              "Nicht gen\xFCgend Speicher verf\xFCgbar, um diesen Befehl zu verarbeiten."},
    ErrorCodeText{winerr::kNotSameDevice,
              "Die Datei kann nicht vom System auf ein anderes Laufwerk verschoben werden."},
    ErrorCodeText{winerr::kWriteProtect, "Der Datentr\xE4ger ist schreibgesch\xFCtzt."},
    ErrorCodeText{winerr::kSharingViolation,
              "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen "
              "Prozess verwendet wird."},
    ErrorCodeText{winerr::kNotSupported, "Die Anforderung wird nicht unterst\xFCtzt."},
    ErrorCodeText{winerr::kInvalidParameter, "Falscher Parameter."},
    ErrorCodeText{winerr::kBrokenPipe, "Die Pipe wurde beendet."},
    ErrorCodeText{winerr::kDiskFull,
              "Auf dem Datentr\xE4ger ist nicht gen\xFCgend Speicherplatz vorhanden."},
    ErrorCodeText{winerr::kDirNotEmpty, "Das Verzeichnis ist nicht leer."},
    ErrorCodeText{winerr::kAlreadyExists,
              "Eine Datei kann nicht erstellt werden, wenn sie bereits vorhanden ist."},
    ErrorCodeText{winerr::kFilenameTooLong, "Der Dateiname oder die Erweiterung ist zu lang."},
    ErrorCodeText{winerr::kOperationAborted,
              "Der E/A-Vorgang wurde wegen eines Threadendes oder einer Anwendungsanforderung "
              "abgebrochen."},
    ErrorCodeText{winerr::kIoDevice,
              "Die Anforderung konnte wegen eines E/A-Ger\xE4tefehlers nicht ausgef\xFChrt "
              "werden."},
    ErrorCodeText{winerr::kTimeout,
              "Dieser Vorgang wurde wegen Zeit\xFC"
              "berschreitung zur\xFC"
              "ckgegeben."},
    ErrorCodeText{winerr::kCantResolveFilename, "Der Name der Datei kann nicht aufgel\xF6st werden."},
};

}  // namespace

int32_t WindowsErrorOf(int posixErrno) {
  switch (posixErrno) {
    case 0:
      return winerr::kSuccess;
    case ENOENT:
      return winerr::kFileNotFound;
    case ENOTDIR:
      return winerr::kPathNotFound;
    case EACCES:
    case EPERM:
      return winerr::kAccessDenied;
    case EROFS:
      return winerr::kWriteProtect;
    case EEXIST:
      return winerr::kAlreadyExists;
    case ENOSPC:
    case EDQUOT:
      return winerr::kDiskFull;
    case EMFILE:
    case ENFILE:
      return winerr::kTooManyOpenFiles;
    case EBADF:
      return winerr::kInvalidHandle;
    case ENOMEM:
      return winerr::kNotEnoughMemory;
    case EXDEV:
      return winerr::kNotSameDevice;
    case EBUSY:
    case ETXTBSY:
      return winerr::kSharingViolation;
    case ENOTSUP:
    case ENOSYS:
      return winerr::kNotSupported;
    case EPIPE:
      return winerr::kBrokenPipe;
    case ENOTEMPTY:
      return winerr::kDirNotEmpty;
    case ENAMETOOLONG:
      return winerr::kFilenameTooLong;
    case EINTR:
    case ECANCELED:
      return winerr::kOperationAborted;
    case ETIMEDOUT:
      return winerr::kTimeout;
    case ELOOP:
      return winerr::kCantResolveFilename;
    case EIO:
      return winerr::kIoDevice;
    default:  // EINVAL and whatever else a call rejects as given
      return winerr::kInvalidParameter;
  }
}

void RecordSystemError(int posixErrno) {
  SetLastSystemError(WindowsErrorOf(posixErrno));
  SaveLastSystemError();
}

int32_t LastSystemError() { return gCurrentError; }
int32_t SavedSystemError() { return gSavedError; }

void SetLastSystemError(int32_t code) { gCurrentError = code; }
void SaveLastSystemError() { gSavedError = gCurrentError; }

std::string SystemErrorText(int32_t code) {
  const auto* found = std::find_if(kErrorCodeTexts.begin(), kErrorCodeTexts.end(),
                                   [code](const ErrorCodeText& entry) { return entry.code == code; });
  if (found == kErrorCodeTexts.end()) return "Fehler " + std::to_string(code);
  return std::string(found->text) + "\r\n";
}

const char* ErrnoText(int posixErrno) {
  // The "C" locale is built into the C library: making it reads no file.
  static const locale_t untranslated = newlocale(LC_ALL_MASK, "C", locale_t{});
  return untranslated ? strerror_l(posixErrno, untranslated) : std::strerror(posixErrno);
}

}  // namespace qz
