// The questions are the shell's: one before a delete (for the whole operation),
// one before each file a copy or move would replace.
#include "system/file_ops/shell_file_operation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "model/script/run_state.h"
#include "model/text/splitters.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/files/dir_listing.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "system/copy/safe_copy.h"
#include "system/file_ops/rename_entry.h"
#include "system/file_ops/trash.h"
#include "system/folders/folder_walk.h"
#include "system/folders/folders.h"

namespace qz {
namespace {

struct Entry {
  std::string script;  // as scripts spell it
  std::string native;
};

// What a source names: with wildcards the matching entries of its folder, else
// the one entry (none when it does not exist).
std::vector<Entry> Matches(const std::string& source) {
  std::string name = source;
  std::string folder;
  SplitPath(name, folder);
  std::vector<Entry> entries;
  if (!HasWildcards(name)) {
    const std::optional<std::string> native = MapPath(source);
    struct stat status {};
    if (native && lstat(native->c_str(), &status) == 0) entries.push_back({source, *native});
    return entries;
  }
  std::string nativeFolder;
  for (const DirEntry& entry :
       ListScriptFolder(folder, {.pattern = name, .filter = fileattr::kAny}, nativeFolder)) {
    entries.push_back({folder + entry.scriptName, nativeFolder + entry.name});
  }
  return entries;
}

bool IsRealFolder(const std::string& native) {
  struct stat status {};
  return lstat(native.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsFolderOrLinkToOne(const std::string& native) {
  struct stat status {};
  return stat(native.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool Confirmed(const std::string& text, const std::string& title) {
  return MessageBox(text, title, mb::kYesNo | mb::kIconWarning) == mb::kAnswerYes;
}

int DeleteEntry(const Entry& entry, bool toTrash) {
  if (toTrash) return MoveToTrash(entry.native) ? 0 : err::kPathFileAccess;
  if (!IsRealFolder(entry.native)) {
    return unlink(entry.native.c_str()) == 0 ? 0 : ErrnoToError(errno);
  }
  std::string path = entry.script;
  int16_t mode = kDeleteWithContents;
  if (DeleteDirectory(path, mode)) return 0;
  return Run().gError.number != 0 ? Run().gError.number : err::kPathFileAccess;
}

int Delete(const std::vector<Entry>& entries, const std::string& source, int32_t flags) {
  const bool toTrash = flags & shellop::kAllowUndo;
  if (!(flags & shellop::kNoConfirmation)) {
    const std::string text = toTrash ? "M\xF6"
                                       "chten Sie \"" +
                                           source + "\" wirklich in den Papierkorb verschieben?"
                                     : "M\xF6"
                                       "chten Sie \"" +
                                           source + "\" wirklich endg\xFCltig l\xF6schen?";
    if (!Confirmed(text, "Datei l\xF6schen")) return shellop::kAborted;
  }
  for (const Entry& entry : entries) {
    if (const int failed = DeleteEntry(entry, toTrash)) return failed;
  }
  return 0;
}

// A copy of a folder, walked as the copy command walks one (a link to a folder
// copied as that folder, never one back into the walk; hidden entries too): its
// files, then one by one its subfolders. What it holds is listed before the
// target folder is made, so a link to the target does not feed the copy itself.
int CopyTree(const WalkFolder& from, const std::string& to, const FolderWalk& walk, bool durable) {
  const std::vector<DirEntry> entries =
      ListDirectory(*from.nativePath, {.filter = fileattr::kAny & ~fileattr::kFolder});
  const std::vector<WalkFolder> subfolders = walk.Subfolders(from, true);
  if (mkdir(to.c_str(), 0777) != 0 && errno != EEXIST) return ErrnoToError(errno);
  for (const DirEntry& entry : entries) {
    const CopyOptions options{.keepGoing = {}, .durable = durable};
    if (const int failed =
            CopyFileSafely(*from.nativePath + entry.name, to + "/" + entry.name, options)) {
      return failed;
    }
  }
  for (const WalkFolder& subfolder : subfolders) {
    std::string name = subfolder.nativePath->substr(from.nativePath->size());
    name.pop_back();
    if (const int failed = CopyTree(subfolder, to + "/" + name, walk, durable)) return failed;
  }
  return 0;
}

std::string Canonical(const std::string& native) {
  char* resolved = realpath(native.c_str(), nullptr);
  if (!resolved) return {};
  std::string path(resolved);
  std::free(resolved);
  return path;
}

// True when a new target path lies inside a folder (a folder copied into itself
// would grow without end).
bool Inside(const std::string& target, const std::string& folder) {
  const size_t slash = target.rfind('/');
  const std::string parent =
      Canonical(slash == std::string::npos ? "." : target.substr(0, slash + 1));
  const std::string outer = Canonical(folder);
  return !parent.empty() && !outer.empty() && (parent == outer || parent.starts_with(outer + "/"));
}

int CopyEntry(const Entry& entry, const std::string& target, bool move) {
  if (move && rename(entry.native.c_str(), target.c_str()) == 0) return 0;
  if (move && errno != EXDEV) return ErrnoToError(errno);
  int failed = 0;
  if (IsFolderOrLinkToOne(entry.native)) {
    if (Inside(target, entry.native)) return err::kPathFileAccess;
    FolderWalk walk;
    const WalkFolder from = walk.Start(entry.script);
    if (!from.nativePath) return err::kPathNotFound;
    failed = CopyTree(from, target, walk, move);
  } else {
    failed = CopyFileSafely(entry.native, target, {.keepGoing = {}, .durable = move});
  }
  if (failed || !move) return failed;
  return DeleteEntry(entry, false);
}

int CopyOrMove(const std::vector<Entry>& entries, const std::string& target, int32_t flags,
               bool move) {
  const std::optional<std::string> nativeTarget = MapPath(target);
  if (!nativeTarget) return err::kPathNotFound;
  const bool intoFolder = entries.size() > 1 || IsRealFolder(*nativeTarget);
  for (const Entry& entry : entries) {
    std::string name = entry.script;
    std::string folder;
    SplitPath(name, folder);
    std::string scriptTarget = target;
    if (intoFolder) scriptTarget = AddBackslash(scriptTarget) + name;
    const std::optional<std::string> destination = MapPathAsWritten(scriptTarget);
    if (!destination) return err::kPathNotFound;
    struct stat existing {};
    if (!(flags & shellop::kNoConfirmation) && lstat(destination->c_str(), &existing) == 0) {
      const int answer = MessageBox("Die Datei \"" + scriptTarget +
                                        "\" ist bereits vorhanden.\r\nM\xF6"
                                        "chten Sie sie ersetzen?",
                                    "Datei ersetzen", mb::kYesNoCancel | mb::kIconWarning);
      if (answer == mb::kAnswerCancel) return shellop::kAborted;
      if (answer != mb::kAnswerYes) continue;
    }
    if (const int failed = CopyEntry(entry, *destination, move)) return failed;
  }
  return 0;
}

int Rename(const std::vector<Entry>& entries, const std::string& target) {
  if (entries.size() != 1) return err::kBadFileNameOrNumber;
  return RenameEntry(entries.front().native, target);
}

}  // namespace

int32_t ShellFileOperation(int32_t function, std::string source, std::string target, int32_t flags,
                           const std::string&) {
  RemoveBackslash(source);
  RemoveBackslash(target);
  Run().gError.Clear();
  const std::vector<Entry> entries = Matches(source);
  if (entries.empty()) return err::kFileNotFound;
  switch (function) {
    case shellop::kMove:
      return CopyOrMove(entries, target, flags, true);
    case shellop::kCopy:
      return CopyOrMove(entries, target, flags, false);
    case shellop::kDelete:
      return Delete(entries, source, flags);
    case shellop::kRename:
      return Rename(entries, target);
    default:
      return err::kIllegalCall;
  }
}

}  // namespace qz
