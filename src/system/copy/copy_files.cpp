// One call of the engine walks one source tree: the subfolders first (with R),
// then the files of the folder, whose list is fixed before the first copy, so
// files that the label or the copy creates are not copied again.
#include "system/copy/copy_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "core/calls/label_calls.h"
#include "core/errors/error_report.h"
#include "model/script/run_state.h"
#include "model/script/script_context.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/var_context.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/files/dir_listing.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "platform/files/unique_fd.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "services/window_service.h"
#include "system/copy/install_file.h"
#include "system/copy/safe_copy.h"
#include "system/folders/folder_walk.h"
#include "system/folders/folders.h"

namespace qz {
namespace {

constexpr const char* kCheckLabel =
    "KopierteDateiPr\xFC"
    "fen";
// The attribute bits a copy passes on to its target.
constexpr int32_t kCopiedAttributes = 0xFF;

enum class Step { kNext, kRetry, kEnd };
enum class FolderMade { kMade, kSkipped, kAborted };

// The step after a failure the script was told about: Abort ends the copying,
// Retry repeats, any other answer goes on.
Step AfterReport(int16_t answer) {
  if (answer == mb::kAnswerAbort) {
    Run().gStop = true;
    return Step::kEnd;
  }
  return answer == mb::kAnswerRetry ? Step::kRetry : Step::kNext;
}

void Fail(int number) {
  PendingError& pending = Run().gError;
  pending.number = number;
  pending.text = ErrorDescription(number);
}

// The run-time values of the current script's variables (none without a script).
void SetSlot(int32_t slot, std::string value) {
  if (const std::shared_ptr<clVarContext>& variables = CurrentScript().Variables) {
    variables->RuntimeVar(slot, std::move(value));
  }
}

bool SlotSaysYes(int32_t slot) {
  const std::shared_ptr<clVarContext>& variables = CurrentScript().Variables;
  return variables && StrToNumber(variables->RuntimeVar(slot)) != 0;
}

// The target name of a file: its own, with the extension replaced ("*.bak"), or
// the literal name. Nothing for a literal name with a pattern that has
// wildcards (an empty pattern is every file), unless the file is spelled as the
// pattern, which then named it alone.
std::optional<std::string> TargetNameOf(const std::string& name, const CopyRequest& request,
                                        const std::string& pattern) {
  const std::string& wanted = request.targetName;
  if (wanted.empty()) return name;
  if (wanted.starts_with("*.")) {
    const size_t dot = name.find('.');
    const std::string stem = dot == std::string::npos ? name + "." : name.substr(0, dot + 1);
    return stem + wanted.substr(2);
  }
  if (pattern.empty() || (HasWildcards(pattern) && name != pattern)) return std::nullopt;
  return wanted;
}

bool Excluded(const std::string& name, const std::string& exclusions) {
  if (exclusions.empty()) return false;
  const std::string upper = UpperAnsi(name);
  for (std::string_view item : SplitAt(exclusions, ";")) {
    const std::string pattern = UpperAnsi(TrimBlanks(item));
    if (LikeMatch(upper, pattern)) return true;
  }
  return false;
}

bool ModifiedBefore(const std::string& nativePath, const QDateTime& minimum) {
  struct stat status {};
  if (stat(nativePath.c_str(), &status) != 0) return true;
  const QDateTime modified = QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec);
  return modified < minimum;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool EntryExists(const std::string& native) {
  struct stat status {};
  return lstat(native.c_str(), &status) == 0;
}

// True when the target folder is there, made now or before.
bool TargetFolderThere(const std::string& native) {
  struct stat status {};
  if (stat(native.c_str(), &status) == 0) return S_ISDIR(status.st_mode);
  return !EntryExists(native) && MakeNativePath(native);
}

// A target folder: as scripts see it (for KOPIEREN.ZIELDATEI and the messages)
// and native, with a trailing "/"; none when the script path cannot be mapped.
// The folder the script names is mapped as any path; the subfolders of a tree
// copy take the native names of their sources.
struct TargetPlace {
  std::string path;
  std::optional<std::string> native;

  TargetPlace Subfolder(const WalkFolder& source, const WalkFolder& sourceSubfolder) const {
    std::string name = sourceSubfolder.path.substr(source.path.size());
    name.back() = '/';
    std::optional<std::string> nativeSub;
    if (native) {
      nativeSub = *native + sourceSubfolder.nativePath->substr(source.nativePath->size());
    }
    return {path + name, std::move(nativeSub)};
  }
};

// The native path of a target name in a target folder: the entry spelled exactly
// as the name, else a new name; never an entry that has the name in another case,
// which is another file.
class TargetFolder {
 public:
  explicit TargetFolder(const std::string& nativeFolder)
      : native_(nativeFolder),
        folder_(open(nativeFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

  std::string Native(const std::string& name) const {
    const std::optional<std::string> spelled = SpelledEntry(folder_.Get(), name);
    return native_ + (spelled ? *spelled : NewNativeName(name));
  }

 private:
  std::string native_;
  UniqueFd folder_;
};

struct ListedFile {
  std::string name;    // as scripts spell it
  std::string native;  // the native path
};

class CopyRun {
 public:
  CopyRun(const std::string& pattern, const CopyRequest& request)
      : pattern_(pattern), request_(request) {}

  int16_t Folder(const WalkFolder& source, const TargetPlace& target) {
    const int32_t label = FindLabel(kCheckLabel);
    SetSlot(copyslot::kAbort, "");
    SetSlot(copyslot::kReject, "");
    if (request_.recursive) {
      const bool hidden = request_.attributeMask & fileattr::kHidden;
      for (const WalkFolder& subfolder : walk_.Subfolders(source, hidden)) {
        const int16_t result = Folder(subfolder, target.Subfolder(source, subfolder));
        if (result == 0 || Run().gStop) return result;
      }
    }
    const std::vector<ListedFile> files = ListedFiles(source);
    const FolderMade made = MakeTargetFolder(target);
    if (made == FolderMade::kAborted) return 0;
    if (made == FolderMade::kSkipped) return -1;
    const TargetFolder targetFolder(*target.native);
    for (const ListedFile& file : files) {
      const std::optional<std::string> targetName = TargetNameOf(file.name, request_, pattern_);
      if (!targetName) {
        MessageBox("Quell- und Zielname passen nicht zusammen!", "Fehler beim Kopierbefehl!",
                   mb::kIconError);
        Run().gStop = true;
        return 0;
      }
      if (CopyOne(source.path, file, target.path, targetFolder, *targetName, label) == Step::kEnd) {
        return 0;
      }
      walk_.LetEventsRun();
      if (Run().gStop) return 0;
    }
    return -1;
  }

  WalkFolder Start(const std::string& folder) { return walk_.Start(folder); }

 private:
  std::vector<ListedFile> ListedFiles(const WalkFolder& source) const {
    std::vector<ListedFile> files;
    if (!source.nativePath) return files;
    const bool archiveOnly = request_.attributeMask & fileattr::kArchive;
    const ListRequest listing{.pattern = pattern_.empty() ? "*.*" : std::string_view(pattern_),
                              .filter = request_.attributeMask,
                              .details = archiveOnly};
    for (DirEntry& entry : ListDirectory(*source.nativePath, listing)) {
      std::string native = *source.nativePath + entry.name;
      if (request_.minimumDate && ModifiedBefore(native, *request_.minimumDate)) continue;
      if (archiveOnly && !(entry.attributes & request_.attributeMask)) continue;
      if (Excluded(entry.scriptName, request_.exclusions)) continue;
      files.push_back({std::move(entry.scriptName), std::move(native)});
    }
    return files;
  }

  // Also for an empty list, so that R mirrors empty folders too. A folder that
  // could not be made, when the script goes on, is skipped with its files: each
  // would only fail for the folder again, with a text that blames the file.
  static FolderMade MakeTargetFolder(const TargetPlace& target) {
    for (;;) {
      if (!target.native) Fail(err::kPathNotFound);
      if (target.native && TargetFolderThere(*target.native)) return FolderMade::kMade;
      const int16_t answer =
          ReportScriptError(target.path, "Fehler beim Anlegen des Verzeichnisses", 0, false);
      const Step next = AfterReport(answer);
      if (next == Step::kEnd) return FolderMade::kAborted;
      if (next == Step::kNext) return FolderMade::kSkipped;
    }
  }

  Step CopyOne(const std::string& sourceFolder, const ListedFile& file,
               const std::string& targetFolder, const TargetFolder& nativeFolder,
               const std::string& targetName, int32_t label) {
    const std::string sourcePath = sourceFolder + file.name;
    const std::string targetPath = targetFolder + targetName;
    const std::string nativeTarget = nativeFolder.Native(targetName);
    for (;;) {
      if (request_.skipExisting && EntryExists(nativeTarget)) return Step::kNext;
      if (request_.showTarget) Windows().SetStatusLine(targetPath);
      SetSlot(copyslot::kSourceFile, sourcePath);
      SetSlot(copyslot::kTargetFile, targetPath);
      if (label >= 0) {
        int16_t mode = eventmode::kEvent;
        CallEventLabel("#" + std::to_string(label), mode, false);
        if (SlotSaysYes(copyslot::kReject)) {
          SetSlot(copyslot::kReject, "");
          return Step::kNext;
        }
        if (SlotSaysYes(copyslot::kAbort)) return Step::kEnd;
      }
      if (Copy(sourceFolder, file, targetFolder, nativeTarget, targetName)) {
        return Step::kNext;
      }
      if (Run().gStop) return Step::kEnd;
      const Step next = AfterReport(
          ReportScriptError("Kopieren: " + sourcePath + " => " + targetPath, "Fehler", 0, false));
      if (next != Step::kRetry) return next;
    }
  }

  // True when copied; otherwise the error is pending (the install reports its
  // own failures and leaves none).
  bool Copy(const std::string& sourceFolder, const ListedFile& file,
            const std::string& targetFolder, const std::string& target,
            const std::string& targetName) {
    const int32_t stored = StoredAttributes(file.native);
    if (file.name.ends_with('_') && !request_.targetName.empty()) {
      if (SameFile(file.native, target)) {
        Fail(err::kPermissionDenied);
        return false;
      }
      if (!InstallFileChecked(sourceFolder, targetFolder, file.name, targetName)) return false;
    } else {
      const CopyOptions options{.keepGoing = [this] { return KeepGoing(); },
                                .durable = request_.move};
      if (const int failed = CopyFileSafely(file.native, target, options)) {
        Fail(failed);
        return false;
      }
    }
    return Finish(file.native, target, stored);
  }

  // The copy has the source's mode already; the stored attributes follow. Then
  // A clears the source's archive bit, and M deletes the source.
  bool Finish(const std::string& source, const std::string& target, int32_t stored) {
    if (stored != 0) {
      const int32_t attributes = GetFileAttributes(source);
      SetFileAttributes(target, attributes & kCopiedAttributes);
      if ((request_.attributeMask & fileattr::kArchive) && (attributes & fileattr::kArchive)) {
        SetFileAttributes(source, attributes & ~fileattr::kArchive);
      }
    }
    if (!request_.move) return true;
    SetFileAttributes(source, fileattr::kNormal);
    if (unlink(source.c_str()) == 0) return true;
    Fail(ErrnoToError(errno));
    return false;
  }

  // Between the blocks of a long copy: events run, and a stop ends the copy.
  bool KeepGoing() {
    walk_.LetEventsRun();
    return !Run().gStop;
  }

  const std::string& pattern_;
  const CopyRequest& request_;
  FolderWalk walk_;
};

}  // namespace

int16_t CopyFiles(std::string& sourceFolder, const std::string& pattern, std::string& targetFolder,
                  const CopyRequest& request) {
  AddBackslash(sourceFolder);
  if (targetFolder.empty()) targetFolder = ToScriptPath(CurrentFolder());
  AddBackslash(targetFolder);
  CopyRun run(pattern, request);
  return run.Folder(run.Start(sourceFolder), {targetFolder, MapPath(targetFolder)});
}

}  // namespace qz
