#pragma once
// The locale of the run time's numbers, dates and times. They follow the user's
// locale (LANG, LC_ALL, LC_NUMERIC, LC_TIME), as scripts expect them to follow the
// system's settings; a locale that names no language ("C", "POSIX", "C.UTF-8",
// none set, or a name Qt does not know, as on a fresh Debian or in most
// containers) gives the German formats the scripts were written for: 17.12.2026,
// 1.234.567,89.
#include <QLocale>

namespace qz {

// Whether the environment's locale for a category ("LC_NUMERIC", "LC_TIME",
// "LC_MESSAGES") names a language: LC_ALL when set, else the category's own
// variable, else LANG, as the C library reads them.
bool LocaleNamesLanguage(const char* category);

// The locale taken where the user's names no language.
inline QLocale LocaleWithoutLanguage() { return QLocale(QLocale::German, QLocale::Germany); }

// Makes German the default locale when neither the numbers' nor the dates'
// locale names a language; otherwise the user's stays. The choice is made when
// the default locale is first wanted (DefaultLocale) or an application is made,
// whichever comes first.
void FollowUserLocale();

}  // namespace qz
