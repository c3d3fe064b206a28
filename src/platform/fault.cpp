#include "platform/fault.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

#include "platform/system_error.h"

namespace qz {
namespace {

struct ErrorText {
  int number;
  std::string_view text;  // Windows-1252
};

// The classic German descriptions. A literal is split where an escaped umlaut is
// followed by a letter that would otherwise extend the hex escape.
constexpr std::array kErrorTexts = {
    ErrorText{3, "Return ohne GoSub"},
    ErrorText{5, "Unzul\xE4ssiger Prozeduraufruf oder ung\xFCltiges Argument"},
    ErrorText{6,
              "\xDC"
              "berlauf"},
    ErrorText{7, "Nicht gen\xFCgend Speicher"},
    ErrorText{9,
              "Index au\xDF"
              "erhalb des g\xFCltigen Bereichs"},
    ErrorText{10, "Datenfeld ist unver\xE4nderlich oder momentan gesperrt"},
    ErrorText{11, "Division durch Null"},
    ErrorText{13, "Typen unvertr\xE4glich"},
    ErrorText{14, "Nicht gen\xFCgend Zeichenfolgenspeicher"},
    ErrorText{16, "Ausdruck zu komplex"},
    ErrorText{17, "Angeforderte Operation nicht durchf\xFChrbar"},
    ErrorText{18, "Unterbrechung durch Benutzer"},
    ErrorText{20, "Fortsetzen ohne Fehler"},
    ErrorText{28, "Nicht gen\xFCgend Stapelspeicher"},
    ErrorText{35, "Sub, Function oder Property nicht definiert"},
    ErrorText{47, "Zu viele Clients f\xFCr DLL-Anwendung"},
    ErrorText{48, "Fehler beim Laden einer DLL"},
    ErrorText{49, "Falsche DLL-Aufrufkonvention"},
    ErrorText{51, "Interner Fehler"},
    ErrorText{52, "Dateiname oder -nummer falsch"},
    ErrorText{53, "Datei nicht gefunden"},
    ErrorText{54, "Dateimodus falsch"},
    ErrorText{55,
              "Datei bereits ge\xF6"
              "ffnet"},
    ErrorText{57, "Fehler beim Lesen von/Schreiben auf Ger\xE4t"},
    ErrorText{58, "Datei existiert bereits"},
    ErrorText{59, "Datensatzl\xE4nge falsch"},
    ErrorText{61, "Datentr\xE4ger voll"},
    ErrorText{62, "Einlesen hinter Dateiende"},
    ErrorText{63, "Datensatznummer falsch"},
    ErrorText{67, "Zu viele Dateien"},
    ErrorText{68, "Ger\xE4t nicht verf\xFCgbar"},
    ErrorText{70, "Zugriff verweigert"},
    ErrorText{71, "Datentr\xE4ger nicht bereit"},
    ErrorText{74, "Umbenennen bei Angabe unterschiedlicher Laufwerke nicht m\xF6glich"},
    ErrorText{75, "Fehler beim Zugriff auf Pfad/Datei"},
    ErrorText{76, "Pfad nicht gefunden"},
    ErrorText{91, "Objektvariable oder With-Blockvariable nicht festgelegt"},
    ErrorText{92, "For-Schleife nicht initialisiert"},
    ErrorText{93, "Ung\xFCltige Musterzeichenfolge"},
    ErrorText{94, "Unzul\xE4ssige Verwendung von Null"},
    ErrorText{380, "Unzul\xE4ssiger Eigenschaftswert"},
    ErrorText{424, "Objekt erforderlich"},
    ErrorText{429, "Objekterstellung durch ActiveX-Komponente nicht m\xF6glich"},
    ErrorText{438, "Objekt unterst\xFCtzt diese Eigenschaft oder Methode nicht"},
    ErrorText{440, "Automatisierungsfehler"},
    ErrorText{450, "Falsche Anzahl an Argumenten oder ung\xFCltige Zuweisung zu einer Eigenschaft"},
    ErrorText{482, "Druckerfehler"},
};

constexpr std::string_view kUnknownError = "Anwendungs- oder objektdefinierter Fehler";

}  // namespace

std::string ErrorDescription(int number) {
  if (number == 0) return {};
  const auto* found =
      std::find_if(kErrorTexts.begin(), kErrorTexts.end(),
                   [number](const ErrorText& entry) { return entry.number == number; });
  return std::string(found != kErrorTexts.end() ? found->text : kUnknownError);
}

std::string FileErrorDescription(int number) {
  if (number != err::kPermissionDenied || LastSystemError() != winerr::kSharingViolation) {
    return ErrorDescription(number);
  }
  std::string text = SystemErrorText(winerr::kSharingViolation);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

void RaiseError(int number) { throw ScriptFault(number, ErrorDescription(number)); }

int ErrnoToError(int posixErrno) {
  RecordSystemError(posixErrno);
  switch (posixErrno) {
    case ENOENT:
      return err::kFileNotFound;
    case ENOTDIR:
      return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return err::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return err::kDiskFull;
    case EEXIST:
      return err::kFileExists;
    case EIO:
      return err::kDeviceIo;
    case ENAMETOOLONG:
      return err::kBadFileNameOrNumber;
    default:  // EBUSY and whatever else keeps a path from being used
      return err::kPathFileAccess;
  }
}

}  // namespace qz
