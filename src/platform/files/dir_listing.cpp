// The listing reads the folder once and asks the file system about an entry only
// for what the request needs: the name and the entry type that the folder itself
// records decide most requests, so a listing of a large folder by pattern makes
// no call per entry. A link, an entry of unknown type, details and required
// attributes cost a stat; a filter that excludes hidden or system entries costs a
// read of the stored attributes, unless the folder's file system keeps none.
#include "platform/files/dir_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/files/paths.h"
#include "platform/files/start_facts.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int32_t kHiddenAndSystem = fileattr::kHidden | fileattr::kSystem;

struct DirCloser {
  void operator()(DIR* folder) const { closedir(folder); }
};

// The pattern upper-cased for the wildcard matcher, which knows more special
// characters than file names do: "#" and "[" stand for themselves here.
std::string MatcherPattern(std::string_view pattern) {
  std::string matcher;
  for (char c : UpperAnsi(pattern)) {
    if (c == '#' || c == '[') {
      matcher += '[';
      matcher += c;
      matcher += ']';
    } else {
      matcher += c;
    }
  }
  return matcher;
}

// What an entry's type and stat tell.
struct EntryFacts {
  bool folder = false;
  bool link = false;
  bool broken = false;
  bool special = false;
  bool readOnly = false;
  int64_t size = 0;
};

// Whether the folder records the entry's type itself; a link's type is its
// target's, which the folder does not record.
bool RecordedType(unsigned char type) { return type != DT_LNK && type != DT_UNKNOWN; }

int32_t TypeBits(unsigned char type) { return type == DT_DIR ? fileattr::kFolder : 0; }

EntryFacts Facts(int folderFd, const char* name, unsigned char type, bool withStat) {
  EntryFacts facts;
  facts.link = type == DT_LNK;
  if (!withStat && RecordedType(type)) {
    facts.folder = type == DT_DIR;
    facts.special = type != DT_DIR && type != DT_REG;
    return facts;
  }
  struct stat info;
  if (type == DT_UNKNOWN && fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
    facts.link = S_ISLNK(info.st_mode);
  }
  if (fstatat(folderFd, name, &info, 0) != 0) {
    facts.broken = facts.link;  // a link whose target is missing
    return facts;
  }
  facts.folder = S_ISDIR(info.st_mode);
  facts.special = !facts.folder && !S_ISREG(info.st_mode);
  facts.readOnly = !(info.st_mode & S_IWUSR);
  facts.size = facts.folder ? 0 : static_cast<int64_t>(info.st_size);
  return facts;
}

// Reads a folder for one request.
class Listing {
 public:
  Listing(const std::string& nativeFolder, const ListRequest& request)
      : request_(request),
        pattern_(request.pattern),
        prefix_(nativeFolder.empty() || nativeFolder.back() == '/' ? nativeFolder
                                                                   : nativeFolder + '/'),
        withStat_(request.details || request.required != 0),
        withStored_(withStat_ || (request.filter & kHiddenAndSystem) != kHiddenAndSystem) {}

  std::vector<DirEntry> Read() {
    const std::vector<FolderEntry>* kept = nullptr;
    if (KeptFolderEntries(prefix_, kept)) return kept ? ReadKept(*kept) : std::vector<DirEntry>();
    std::vector<DirEntry> entries;
    std::unique_ptr<DIR, DirCloser> folder(opendir(FolderName().c_str()));
    if (!folder) return entries;
    const int folderFd = dirfd(folder.get());
    if (withStored_ && fgetxattr(folderFd, kStoredAttributesName, nullptr, 0) < 0 &&
        errno == ENOTSUP) {
      withStored_ = false;
    }
    if (std::optional<std::string> spelled = SpelledName(folderFd)) {
      std::optional<DirEntry> entry = Admitted(folderFd, spelled->c_str(), DT_UNKNOWN);
      if (entry) entries.push_back(std::move(*entry));
      return entries;
    }
    while (const dirent* raw = readdir(folder.get())) {
      std::optional<DirEntry> entry = Admitted(folderFd, raw->d_name, raw->d_type);
      if (entry) entries.push_back(std::move(*entry));
    }
    return entries;
  }

  // The same from the entries the start read already; what the folder does not
  // record is asked by the entry's path.
  std::vector<DirEntry> ReadKept(const std::vector<FolderEntry>& kept) {
    std::vector<DirEntry> entries;
    if (withStored_ && getxattr(FolderName().c_str(), kStoredAttributesName, nullptr, 0) < 0 &&
        errno == ENOTSUP) {
      withStored_ = false;
    }
    if (!pattern_.MatchesEverything()) {
      if (std::optional<std::string> spelled = SpelledEntry(kept, request_.pattern)) {
        std::optional<DirEntry> entry = Admitted(AT_FDCWD, spelled->c_str(), DT_UNKNOWN, true);
        if (entry) entries.push_back(std::move(*entry));
        return entries;
      }
    }
    for (const FolderEntry& each : kept) {
      std::optional<DirEntry> entry = Admitted(AT_FDCWD, each.name.c_str(), each.type, true);
      if (entry) entries.push_back(std::move(*entry));
    }
    return entries;
  }

 private:
  // The entry the pattern spells exactly, which alone is the match: on a file
  // system that tells case apart "a.txt" is not "A.txt", and Linux allows "?" and
  // "*" in a name. "*" and "*.*" always mean every entry.
  std::optional<std::string> SpelledName(int folderFd) const {
    if (pattern_.MatchesEverything()) return std::nullopt;
    return SpelledEntry(folderFd, request_.pattern);
  }

  std::string FolderName() const { return prefix_.empty() ? "." : prefix_; }

  // An entry, asked about relative to the folder's descriptor, or by its path
  // when the folder is not open (its entries were kept).
  std::optional<DirEntry> Admitted(int folderFd, const char* rawName, unsigned char type,
                                   bool byPath = false) const {
    const std::string_view name = rawName;
    if (name == "." || name == "..") return std::nullopt;
    DirEntry entry;
    entry.scriptName = ToScriptPath(name);
    if (!pattern_.Matches(entry.scriptName)) return std::nullopt;
    if (IsHiddenName(name)) entry.attributes |= fileattr::kHidden;
    if (RecordedType(type) && !FilterAdmits(request_.filter, entry.attributes | TypeBits(type))) {
      return std::nullopt;  // settled without asking the file system
    }
    const std::string path = byPath ? prefix_ + rawName : std::string();
    const EntryFacts facts =
        Facts(byPath ? AT_FDCWD : folderFd, byPath ? path.c_str() : rawName, type, withStat_);
    if (facts.folder) entry.attributes |= fileattr::kFolder;
    if (!FilterAdmits(request_.filter, entry.attributes)) return std::nullopt;
    if (withStored_) entry.attributes |= StoredAttributes(prefix_ + rawName);
    if (facts.readOnly) entry.attributes |= fileattr::kReadOnly;
    if (!FilterAdmits(request_.filter, entry.attributes)) return std::nullopt;
    if ((entry.attributes & request_.required) != request_.required) return std::nullopt;
    entry.name = name;
    entry.link = facts.link;
    entry.broken = facts.broken;
    entry.special = facts.special;
    entry.size = facts.size;
    return entry;
  }

  const ListRequest& request_;
  NamePattern pattern_;
  std::string prefix_;
  bool withStat_;
  bool withStored_;
};

bool ListedBefore(const DirEntry& a, const DirEntry& b) {
  const int order = CompareNoCase(a.scriptName, b.scriptName);
  return order != 0 ? order < 0 : a.name < b.name;
}

}  // namespace

NamePattern::NamePattern(std::string_view pattern)
    : pattern_(MatcherPattern(pattern)), everything_(pattern == "*" || pattern == "*.*") {
  if (pattern.ends_with(".*")) withoutDot_ = MatcherPattern(pattern.substr(0, pattern.size() - 2));
}

bool NamePattern::Matches(std::string_view scriptName) const {
  if (everything_) return true;
  const std::string name = UpperAnsi(scriptName);
  if (LikeMatch(name, pattern_)) return true;
  return withoutDot_ && name.find('.') == std::string::npos && LikeMatch(name, *withoutDot_);
}

bool HasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string::npos; }

bool FilterAdmits(int32_t filter, int32_t attributes) {
  return (attributes & fileattr::kAny & ~filter) == 0;
}

std::vector<DirEntry> ListDirectory(const std::string& nativeFolder, const ListRequest& request) {
  std::vector<DirEntry> entries = Listing(nativeFolder, request).Read();
  if (request.firstOnly && !entries.empty()) {
    auto first = std::min_element(entries.begin(), entries.end(), ListedBefore);
    std::vector<DirEntry> one;
    one.push_back(std::move(*first));
    return one;
  }
  std::sort(entries.begin(), entries.end(), ListedBefore);
  return entries;
}

}  // namespace qz
