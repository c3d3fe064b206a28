#pragma once
// Locale information by the Windows locale number (LCID) and information type
// (LCTYPE), from a table of its own for German (Germany, 1031, the user's
// default) and English (United States, 1033). Texts are Windows-1252.
#include <cstdint>
#include <optional>
#include <string>

namespace qz {

inline constexpr int32_t kGermanLcid = 1031;
inline constexpr int32_t kEnglishUsLcid = 1033;

// The user's default locale.
int32_t GetUserDefaultLCID();

// The information of a type for a locale; the default-locale numbers 0, 1024
// (user) and 2048 (system) stand for the user's default. The flag bits above
// the type (no user override, number form) are ignored. Nothing for a locale or
// type the table does not hold.
std::optional<std::string> GetLocaleInfo(int32_t lcid, int32_t lctype);

}  // namespace qz
