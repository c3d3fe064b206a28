#pragma once
// The one directory listing of the run time, in place of the classic
// FindFirstFile walk: the entries of a native folder whose names match a file
// pattern and that an attribute filter admits. The file search, the folder scan,
// the special loops, FileExists, DATEIEN and the folder deletion all list here.
//
// - Patterns: an entry spelled exactly as the pattern (SpelledEntry) is the one
//   match, so "a.txt" is not also "A.txt" and an existing "q?.txt" is that file.
//   Otherwise "*" any run, "?" one character, compared without regard to case
//   with the names as scripts spell them; a final ".*" also admits a name without
//   a dot, so "*.*" is every name ("*" and "*.*" always are, whatever exists).
// - Filter: entries without the hidden, system and folder attributes are always
//   listed; hidden, system and folder ones only when the filter has that bit.
// - Never "." or "..". One order on every file system: sorted without regard to
//   case, names that differ only in case by their bytes.
// - A symbolic link lists with its target's attributes and says it is a link; a
//   link whose target cannot be reached (missing, a loop of links) lists as a
//   normal file and says it is broken.
// - A folder that cannot be read lists nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_attributes.h"

namespace qz {

struct DirEntry {
  std::string name;        // as the file system stores it
  std::string scriptName;  // as scripts spell it (ToScriptPath)
  // Without details: the folder bit, hidden for a leading ".", and the stored bits
  // when the filter had to read them. With details: every attribute.
  int32_t attributes = 0;
  bool link = false;     // a symbolic link; the attributes are its target's
  bool broken = false;   // a link whose target cannot be reached
  bool special = false;  // a pipe, a socket or a device: neither folder nor file of data
  int64_t size = 0;      // with details, in bytes; 0 for a folder
};

struct ListRequest {
  std::string_view pattern = "*";
  int32_t filter = 0;      // which of hidden, system and folder entries are admitted
  int32_t required = 0;    // the attribute bits every listed entry has
  bool details = false;    // every attribute and the size of each entry
  bool firstOnly = false;  // stop at the first entry listed in the order above
};

// The listed entries of a native folder ("" for the current folder).
std::vector<DirEntry> ListDirectory(const std::string& nativeFolder, const ListRequest& request);

// A file-name pattern of the listing, for one name at a time.
class NamePattern {
 public:
  explicit NamePattern(std::string_view pattern);
  // Name as scripts spell it.
  bool Matches(std::string_view scriptName) const;
  // "*" and "*.*": every name.
  bool MatchesEverything() const { return everything_; }

 private:
  std::string pattern_;
  std::optional<std::string> withoutDot_;
  bool everything_ = false;
};

// True for a name that holds a wildcard of the listing's patterns.
bool HasWildcards(std::string_view name);

// Whether the filter admits an entry with these attributes.
bool FilterAdmits(int32_t filter, int32_t attributes);

}  // namespace qz
