#pragma once
// Path texts the DATEI reader derives from script paths: the relative and the
// absolute form of a path against a base folder, a free numbered variant of a
// file name, and the name filter of its listings. Paths are script texts; "\" and
// "/" both separate, and what is added uses "\" as scripts write it.
#include <string>
#include <string_view>

namespace qz {

// Path relative to base: the rest after base when path lies in it, "..\" and the
// rest when it lies in base's parent folder, else path (also when keepOutside is
// set and it does not lie in base). An empty base is the current script's folder
// (the current folder for a new script). A path without ":" or "\\" (already
// relative) is returned unchanged. Compared without regard to case, whole folder
// names only. Paths written with "/" and no "\" (Linux paths) get "../" and a
// base without a trailing "/" is taken as a folder all the same.
std::string RelativePath(const std::string& path, std::string base, bool keepOutside);

// Rel against base: rel itself when it holds ":" or "\\" (or begins with "/");
// else base with a separator followed by rel, a leading "..\" resolved once
// against base's parent. An empty base is the current folder.
std::string AbsolutePath(const std::string& rel, std::string base);

// The path itself unless an entry of that name exists; else the first of
// folder\name(1).ext to folder\name(9999).ext that does not exist (the last one
// when all do).
std::string NameVariant(const std::string& path);

// True when patterns is empty or the name fits one of its ";"-separated wildcard
// patterns, without regard to case.
bool MatchesAnyPattern(std::string_view name, std::string_view patterns);

// The listing argument "mask;attributes;patterns": the mask loses one pair of
// enclosing quotes; ";" inside quotes does not split; nothing is trimmed.
struct ListArgs {
  std::string mask;
  std::string attributes;
  std::string patterns;
};
ListArgs ParseListArgs(std::string_view argument);

}  // namespace qz
