#include "system/identity/locale_info.h"

#include <array>
#include <string_view>

namespace qz {
namespace {

struct LocaleRow {
  int32_t type;
  std::string_view german;
  std::string_view english;
};

// The common information types. "\x80" is the euro sign in Windows-1252.
constexpr std::array kLocaleRows = {
    LocaleRow{0x01, "0407", "0409"},
    LocaleRow{0x02, "Deutsch (Deutschland)", "Englisch (Vereinigte Staaten)"},
    LocaleRow{0x03, "DEU", "ENU"},
    LocaleRow{0x04, "Deutsch", "English"},
    LocaleRow{0x05, "49", "1"},
    LocaleRow{0x06, "Deutschland", "Vereinigte Staaten"},
    LocaleRow{0x07, "DEU", "USA"},
    LocaleRow{0x08, "Deutschland", "United States"},
    LocaleRow{0x0B, "850", "437"},
    LocaleRow{0x0C, ";", ","},
    LocaleRow{0x0D, "0", "1"},
    LocaleRow{0x0E, ",", "."},
    LocaleRow{0x0F, ".", ","},
    LocaleRow{0x10, "3;0", "3;0"},
    LocaleRow{0x11, "2", "2"},
    LocaleRow{0x14, "\x80", "$"},
    LocaleRow{0x15, "EUR", "USD"},
    LocaleRow{0x1D, ".", "/"},
    LocaleRow{0x1E, ":", ":"},
    LocaleRow{0x1F, "dd.MM.yyyy", "M/d/yyyy"},
    LocaleRow{0x20, "dddd, d. MMMM yyyy", "dddd, MMMM d, yyyy"},
    LocaleRow{0x23, "1", "0"},
    LocaleRow{0x28, "", "AM"},
    LocaleRow{0x29, "", "PM"},
    LocaleRow{0x59, "de", "en"},
    LocaleRow{0x5A, "DE", "US"},
    LocaleRow{0x5C, "de-DE", "en-US"},
    LocaleRow{0x1001, "German", "English"},
    LocaleRow{0x1002, "Germany", "United States"},
    LocaleRow{0x1003, "HH:mm:ss", "h:mm:ss tt"},
    LocaleRow{0x1004, "1252", "1252"},
    LocaleRow{0x100C, "0", "6"},
};

// The flags that may accompany a type: no user override, number form, ...
constexpr int32_t kLocaleTypeMask = 0x0000FFFF;

}  // namespace

int32_t GetUserDefaultLCID() { return kGermanLcid; }

std::optional<std::string> GetLocaleInfo(int32_t lcid, int32_t lctype) {
  if (lcid == 0 || lcid == 1024 || lcid == 2048) lcid = GetUserDefaultLCID();
  if (lcid != kGermanLcid && lcid != kEnglishUsLcid) return {};
  const int32_t type = lctype & kLocaleTypeMask;
  for (const LocaleRow& row : kLocaleRows) {
    if (row.type == type) return std::string(lcid == kGermanLcid ? row.german : row.english);
  }
  return {};
}

}  // namespace qz
