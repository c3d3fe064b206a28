#pragma once
// What the display takes from the user's locale when it starts: the character
// set of the C library, which must be UTF-8 for window titles to reach the
// window system whole, and the language of Qt's own dialogs.

class QCoreApplication;

namespace qz {

// A locale that is not installed leaves the C library in "C", whose character
// set is ASCII; Xlib then garbles the titles it writes into WM_NAME. The
// character set falls back to the locale's UTF-8 form, else to C.UTF-8.
void KeepUtf8CharacterSet();

// Loads Qt's translations of its own dialogs (file, folder, font, colour) for the
// user's language, German when the locale is German or names no language.
void LoadQtTranslations(QCoreApplication& application);

}  // namespace qz
