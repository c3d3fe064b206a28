#include "media/mci/mci_errors.h"

#include <array>
#include <string_view>

namespace qz::mcierr {
namespace {

struct ErrorRow {
  int32_t code;
  std::string_view text;
};

constexpr std::array kErrorRows = {
    ErrorRow{kOk, "Der Befehl wurde ausgef\xFChrt."},
    ErrorRow{kInvalidDevice,
             "Das angegebene Ger\xE4t ist nicht ge\xF6"
             "ffnet oder unbekannt."},
    ErrorRow{kUnknownKeyword, "Der Befehl enth\xE4lt ein unbekanntes Schl\xFCsselwort."},
    ErrorRow{kUnknownCommand, "Der Befehl ist unbekannt."},
    ErrorRow{kBadNumber, "Eine Zahl im Befehl ist ung\xFCltig."},
    ErrorRow{kMissingParameter, "Dem Befehl fehlt eine Angabe."},
    ErrorRow{kUnsupported, "Das Ger\xE4t unterst\xFCtzt diesen Befehl nicht."},
    ErrorRow{kFileNotFound, "Die Datei wurde nicht gefunden."},
    ErrorRow{kCannotOpen,
             "Das Medium kann nicht ge\xF6"
             "ffnet werden: unbekannter oder besch\xE4"
             "digter Dateityp."},
    ErrorRow{kOutOfRange,
             "Ein Wert liegt au\xDF"
             "erhalb des erlaubten Bereichs."},
    ErrorRow{kDuplicateAlias, "Der Aliasname wird schon verwendet."},
    ErrorRow{kBadName,
             "Ein Name im Befehl ist ung\xFCltig (Anf\xFChrungszeichen, Nullzeichen oder "
             "unerlaubte Zeichen)."},
    ErrorRow{kNotReady, "Das Ger\xE4t ist nicht bereit."},
    ErrorRow{kPlayerNotInstalled,
             "Das Medium kann nicht ge\xF6"
             "ffnet werden: das Paket libqt6multimedia6 ist nicht "
             "installiert (apt install libqt6multimedia6)."},
};

}  // namespace

std::string ErrorText(int32_t code) {
  for (const ErrorRow& row : kErrorRows) {
    if (row.code == code) return std::string(row.text);
  }
  return "Unbekannter Multimedia-Fehler (" + std::to_string(code) + ").";
}

}  // namespace qz::mcierr
