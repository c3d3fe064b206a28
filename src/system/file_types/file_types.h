#pragma once
// What the desktop knows about a file, in place of the Windows shell's file
// classes: its type name, the program that opens it and the number of icons it
// holds. Types come from the freedesktop MIME database (through QMimeDatabase:
// by name and content), the program from the user's default application for
// that type (xdg-mime, run without a shell) and its desktop entry. Paths are
// script paths; a file that does not exist answers "" (or 0).
#include <cstdint>
#include <string>

namespace qz {

// The type's description in the locale's language ("Einfaches Textdokument",
// "Ordner").
std::string FileTypeName(const std::string& scriptPath);

// The program that opens the file: the full path (script form) of the Exec
// program of the default application of its type or, when that type has none,
// of the nearest type it derives from; a program file that can run opens
// itself. "" when no application is set. A program that is not on the PATH is
// given as the desktop entry names it.
std::string AssociatedProgram(const std::string& scriptPath);

// The icons of a file: the icon groups of a Windows program file (".exe",
// ".dll"), 1 for an icon file (".ico") and for a desktop entry that names an
// icon, else 0.
int32_t IconCount(const std::string& scriptPath);

}  // namespace qz
