#pragma once
// The application object: what the run time keeps about itself as a program in
// place of the toolkit's application object. Scripts read and write it through
// the PROGRAMM and SKRIPT categories and the keyword HILFEDATEINAME.
#include <string>

#include "platform/runtime.h"

namespace qz {

struct AppObject {
  std::string Title;         // the program's title; its file name until a script sets one
  std::string HelpFile;
  bool TaskVisible = true;   // whether the program's windows show in the task list
  bool PrevInstance = false; // another run of the same program file was there at our start
};

inline AppObject& App() { return CurrentState<AppObject>(); }

// Fills what is known once at program start: the title and whether another
// instance of the program was already running.
void InitAppObject();

// A property of the application object by its toolkit name (any case): TITLE,
// HELPFILE, TASKVISIBLE, PREVINSTANCE, EXENAME, PATH, MAJOR, MINOR, REVISION,
// COMPANYNAME, PRODUCTNAME, FILEDESCRIPTION, LEGALCOPYRIGHT, LEGALTRADEMARKS,
// COMMENTS. False for a name that is no property.
bool ReadAppProperty(std::string_view name, std::string& value);
// Sets a writable property (TITLE, HELPFILE, TASKVISIBLE); false for any other name.
bool WriteAppProperty(std::string_view name, const std::string& value);

}  // namespace qz
