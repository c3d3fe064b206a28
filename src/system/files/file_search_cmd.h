#pragma once
// The file search (command 35). The main parameter is a start folder and a file
// pattern ("C:\Daten\*.txt"; a ";" list of patterns too). Without L and I the
// search finds the first matching file, the start folder before its subfolders,
// and puts its path into the variable of option "=". With L it runs that label
// for every matching file, the variable holding the file's path; with I it
// collects every path into SUCHELISTE (CR LF between them). P runs a label as
// the search enters each folder, S shows each folder in the status window, U
// keeps to the start folder, V lets folders match too, A (an expression) keeps
// only entries with all these attribute bits. SUCHEPFAD holds the folder the
// search entered last; the variable is emptied there. Setting SUCHEABBRECHEN in a
// label, or a stop of the run, ends the whole search, however deep it is.
//
// Options are read anew in every folder, as the script may change what they
// expand to while the search runs. The search walks the tree as the copy does
// (system/folders/folder_walk.h): a link to a folder is searched as that folder
// unless it leads back into the walk; hidden files and folders (names beginning
// with ".") are searched too. A start folder that is missing or cannot be read
// finds nothing and reports nothing.
#include <string>

namespace qz {

class clScriptLine;

// The search of a line from a path (the run loop passes the expanded main
// parameter; the text is emptied). True when it finished early: a file found
// without L and I, or a stop of the script.
bool FileSearchCmd(clScriptLine& line, std::string& path);

// Makes FileSearchCmd the file search of the system service.
void InstallFileSearchService();

}  // namespace qz
