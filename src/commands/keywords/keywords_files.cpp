// The file keywords: the temporary folder, new temporary files, and the file
// enumeration of DATEIEN.
//
// Every temporary file that TEMPDATEI hands out is deleted when the program ends,
// not only the last one: a script that asks for several names leaves none behind.
#include <unistd.h>

#include <memory>
#include <vector>

#include "commands/keywords/keywords.h"
#include "core/substitution/reference_resolution.h"
#include "model/text/splitters.h"
#include "platform/files/paths.h"
#include "platform/process/process_end.h"
#include "platform/runtime.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "system/folders/temp_folder.h"

namespace qz::keywords {
namespace {

// The attributes of an enumeration without an attribute mask: hidden and system files.
constexpr int32_t kDefaultAttributes = fileattr::kHidden | fileattr::kSystem;

struct TempFileState {
  // Shared with the clean-up that deletes them.
  std::shared_ptr<std::vector<std::string>> handedOut;
};

// The enumeration of DATEIEN: the mask and attributes of the last call with an
// argument, and how many names were handed out since.
struct FileEnumeration {
  std::string mask;
  int32_t attributes = kDefaultAttributes;
  size_t count = 0;
};

// The first file handed out registers the clean-up of the process end, which
// runs on every way the program ends and may be registered at any time, also
// while the program is already ending.
void RememberTempFile(std::string path) {
  TempFileState& state = CurrentState<TempFileState>();
  if (!state.handedOut) {
    state.handedOut = std::make_shared<std::vector<std::string>>();
    AddExitCleanup("temporary files", [files = state.handedOut] {
      for (const std::string& file : *files) unlink(file.c_str());
    });
  }
  state.handedOut->push_back(std::move(path));
}

// "mask;attributes;patterns": the mask without enclosing quotes, the attribute
// mask as an expression (6 when none is given). The patterns of a listing play no
// part in the enumeration.
FileEnumeration ParseEnumeration(const std::string& listText) {
  FileEnumeration enumeration;
  enumeration.mask = listText;
  std::string rest;
  SplitFirstQuoted(enumeration.mask, rest, ";", true);
  StripQuotes(enumeration.mask);
  std::string patterns;
  SplitFirstQuoted(rest, patterns, ";", true);
  if (!rest.empty()) enumeration.attributes = ExprInt32(rest);
  return enumeration;
}

// The names (script text, without folder) that the mask and the attributes admit,
// in the listing's order; names that begin and end with "." are no part of it.
std::vector<std::string> ListFiles(const FileEnumeration& enumeration) {
  std::string pattern = enumeration.mask;
  std::string folder;
  SplitPath(pattern, folder);
  if (pattern.empty()) pattern = "*";
  std::string nativeFolder;
  std::vector<std::string> names;
  for (DirEntry& entry : ListScriptFolder(
           folder, {.pattern = pattern, .filter = enumeration.attributes}, nativeFolder)) {
    if (!(entry.name.starts_with('.') && entry.name.ends_with('.'))) {
      names.push_back(std::move(entry.scriptName));
    }
  }
  return names;
}

}  // namespace

std::string TempFolder(Reference&) { return GetTempFolder(); }

std::string TempFile(Reference&) {
  std::string path = GetTempFile();
  if (path.empty()) return {};
  std::string name = ToScriptPath(path);
  RememberTempFile(std::move(path));
  return name;
}

std::string FileNames(Reference& ref) {
  FileEnumeration& enumeration = CurrentState<FileEnumeration>();
  if (!ref.upperArgs.empty()) {
    enumeration = ParseEnumeration(ref.upperArgs);
  } else {
    ++enumeration.count;
  }
  if (enumeration.mask.empty()) return {};
  const std::vector<std::string> names = ListFiles(enumeration);
  return enumeration.count < names.size() ? names[enumeration.count] : std::string();
}

}  // namespace qz::keywords
