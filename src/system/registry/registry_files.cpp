#include "system/registry/registry_files.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "core/support/shared_helpers.h"
#include "platform/files/bounded_lock.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "platform/system_error.h"
#include "system/files/file_io.h"
#include "system/files/file_turn.h"

namespace qz {
namespace {

constexpr mode_t kUserFileMode = 0600;
constexpr mode_t kSharedFileMode = 0644;
constexpr size_t kHeaderProbeBytes = 128;

enum class FileState {
  kMissing,     // no file: an empty root
  kStore,       // a store file, parsed up to `parsed`
  kDamaged,     // lines that are no record: the tree holds the records read
  kUnreadable,  // cannot be read (rights, I/O): an empty root that no change may replace
};

// What this program knows of one root file.
struct RootCache {
  FileState state = FileState::kMissing;
  StoreHeader header;
  size_t parsed = 0;     // bytes parsed, up to the end of the last whole record
  uint64_t records = 0;  // records parsed (the rewrite's and the appended ones)
  size_t fileSize = 0;   // the file's size at the last look
  RegKey tree;

  void Reset(FileState newState) {
    state = newState;
    header = {};
    parsed = 0;
    records = 0;
    fileSize = 0;
    tree.Clear();
  }
};

struct RegistryFiles {
  std::map<std::string, RootCache> roots;  // by native file path
  std::set<std::string> told;              // the damage the user heard of
  std::set<std::string> refusedLocks;      // the lock files the user heard of
  std::vector<std::string> notices;        // damage the registry command has not reported
};

RegistryFiles& Files() { return CurrentState<RegistryFiles>(); }

std::optional<std::string> RootFileName(int32_t root) {
  switch (root) {
    case regroot::kClassesRoot:
      return "HKEY_CLASSES_ROOT.reg";
    case regroot::kCurrentUser:
      return "HKEY_CURRENT_USER." + std::to_string(getuid()) + ".reg";
    case regroot::kLocalMachine:
      return "HKEY_LOCAL_MACHINE.reg";
    case regroot::kUsers:
      return "HKEY_USERS.reg";
    case regroot::kCurrentConfig:
      return "HKEY_CURRENT_CONFIG.reg";
    case regroot::kDynData:
      return "HKEY_DYN_DATA.reg";
    default:
      return std::nullopt;
  }
}

mode_t FileModeOf(int32_t root) {
  return root == regroot::kCurrentUser ? kUserFileMode : kSharedFileMode;
}

// Reads length bytes at an offset; shorter when the file is shorter.
bool ReadAt(int fd, size_t offset, size_t length, std::string& bytes) {
  bytes.assign(length, '\0');
  size_t done = 0;
  while (done < length) {
    const ssize_t n =
        pread(fd, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return true;
}

// Parses the whole file anew.
void ReadWhole(int fd, size_t size, RootCache& cache) {
  std::string bytes;
  cache.Reset(FileState::kUnreadable);
  if (!ReadAt(fd, 0, size, bytes)) return;
  const StoreRead read = ReadStore(bytes, cache.tree, cache.header);
  const bool whole = read.valid && read.damaged == 0 && read.parsed == size &&
                     read.records >= cache.header.snapshotRecords;
  cache.state = whole ? FileState::kStore : FileState::kDamaged;
  cache.parsed = read.parsed;
  cache.records = read.records;
  cache.fileSize = size;
}

// Parses what was appended since the last look.
void ReadAppended(int fd, size_t size, RootCache& cache) {
  std::string bytes;
  if (!ReadAt(fd, cache.parsed, size - cache.parsed, bytes)) {
    return cache.Reset(FileState::kUnreadable);
  }
  const StoreRead read = ApplyRecords(bytes, cache.tree);
  if (read.damaged != 0 || read.parsed != bytes.size()) cache.state = FileState::kDamaged;
  cache.parsed += read.parsed;
  cache.records += read.records;
  cache.fileSize = size;
}

// Brings the cache up to the file as it is now.
void Refresh(const std::string& file, RootCache& cache) {
  FileHandle handle(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!handle.Valid()) {
    return cache.Reset(errno == ENOENT ? FileState::kMissing : FileState::kUnreadable);
  }
  struct stat info;
  if (fstat(handle.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return cache.Reset(FileState::kUnreadable);
  }
  const auto size = static_cast<size_t>(info.st_size);
  if (size == 0) return cache.Reset(FileState::kMissing);
  if (size > kMaxStoreBytes) return cache.Reset(FileState::kDamaged);
  std::string probe;
  size_t headerLength = 0;
  if (!ReadAt(handle.Get(), 0, std::min(size, kHeaderProbeBytes), probe)) {
    return cache.Reset(FileState::kUnreadable);
  }
  const std::optional<StoreHeader> header = ParseHeader(probe, headerLength);
  if (header && cache.state == FileState::kStore && header->generation == cache.header.generation &&
      cache.parsed <= size) {
    if (cache.parsed < size) ReadAppended(handle.Get(), size, cache);
    return;
  }
  ReadWhole(handle.Get(), size, cache);
}

RootCache* CacheOf(int32_t root, std::string& file) {
  const std::optional<std::string> path = RootFile(root);
  if (!path) return nullptr;
  file = *path;
  return &Files().roots[file];
}

// Holds the root's lock while it lives. The lock is waited for as long as a
// folder's turn at most: a program that holds it longer (a stopped one) fails
// the change, which leaves the store as it was. A stop signal ends the wait and
// the program with it.
class RootLock {
 public:
  enum class State { kHeld, kTimedOut, kFailed };

  RootLock(const std::string& file, mode_t mode) {
    const std::string lockFile = file + ".lock";
    handle_.Reset(OpenLockFile(lockFile, mode));
    if (!handle_.Valid()) {
      SayRefused(lockFile, ErrnoText(errno));
      return;
    }
    switch (LockExclusiveWithin(handle_.Get(), kTurnWait)) {
      case LockWait::kTaken:
        state_ = State::kHeld;
        break;
      case LockWait::kTimedOut:
        state_ = State::kTimedOut;
        std::fprintf(stderr,
                     "quazor: %s: registry not written: another program has held its lock for "
                     "%lld s\n",
                     file.c_str(), static_cast<long long>(kTurnWait.count() / 1000));
        break;
      case LockWait::kFailed:
        SayRefused(lockFile, ErrnoText(errno));
        break;
    }
  }
  RootLock(const RootLock&) = delete;
  RootLock& operator=(const RootLock&) = delete;
  bool Held() const { return state_ == State::kHeld; }
  bool TimedOut() const { return state_ == State::kTimedOut; }

 private:
  // Said once a program for each lock file: every change of the root fails the
  // same way.
  static void SayRefused(const std::string& lockFile, const char* why) {
    if (!Files().refusedLocks.insert(lockFile).second) return;
    std::fprintf(stderr, "quazor: %s: registry lock cannot be used: %s\n", lockFile.c_str(), why);
  }

  FileHandle handle_;
  State state_ = State::kFailed;
};

uint64_t NewGeneration(uint64_t old) {
  std::random_device random;
  uint64_t generation = old;
  while (generation == old) {
    generation = (uint64_t{random()} << 32) | random();
  }
  return generation;
}

// Writes the whole tree as a new generation of the file.
bool Rewrite(const std::string& file, mode_t mode, RootCache& cache) {
  uint64_t records = 0;
  const std::string body = SnapshotRecords(cache.tree, records);
  const StoreHeader header{NewGeneration(cache.header.generation), records};
  const std::string bytes = HeaderLine(header) + body;
  if (bytes.size() > kMaxStoreBytes || !ReplaceFile(file, bytes, mode, WriterLock::kHeld))
    return false;
  cache.state = FileState::kStore;
  cache.header = header;
  cache.parsed = bytes.size();
  cache.records = records;
  cache.fileSize = bytes.size();
  return true;
}

bool Append(const std::string& file, const std::string& record, RootCache& cache) {
  FileHandle handle(open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
  if (!handle.Valid()) return false;
  if (!WriteAll(handle.Get(), record)) {
    // A full disk: the part that went in is taken back, so the store stays whole
    // (what stays behind is found as damage under the lock, nothing is lost).
    static_cast<void>(ftruncate(handle.Get(), static_cast<off_t>(cache.fileSize)));
    return false;
  }
  cache.parsed += record.size();
  cache.fileSize += record.size();
  ++cache.records;
  return true;
}

// Moves a damaged file out of the way under the first free "<file>N.corrupt";
// the name it has there, or "" when it stays.
std::string KeepAside(const std::string& file) {
  const std::string copy = CreateFirstFreeFile(file, "corrupt");
  if (copy.empty()) return {};
  if (rename(file.c_str(), copy.c_str()) == 0) return copy;
  unlink(copy.c_str());
  return {};
}

// Tells the user once of a damaged file: on stderr at once, in a script through
// the registry command (TakeDamageNotices). `name` is the copy of the damaged
// file, or the file itself when it could not be kept aside.
void TellDamage(const std::string& name) {
  RegistryFiles& files = Files();
  if (!files.told.insert(name).second) return;
  std::fprintf(stderr,
               "quazor: Registry-Datei besch\xC3\xA4"
               "digt: %s\n",
               name.c_str());
  files.notices.push_back(name);
}

// A damaged file is kept aside and the records that could be read are written
// as a new file (with a change the caller made to the tree). The caller holds
// the root's lock. False when nothing was written; the damaged file then stays.
bool SaveSalvaged(const std::string& file, mode_t mode, RootCache& cache) {
  const std::string copy = KeepAside(file);
  if (copy.empty()) {
    TellDamage(file);
    return false;
  }
  if (!Rewrite(file, mode, cache)) {
    rename(copy.c_str(), file.c_str());
    TellDamage(file);
    return false;
  }
  TellDamage(copy);
  return true;
}

bool OwnFile(const std::string& file) {
  struct stat info;
  return stat(file.c_str(), &info) == 0 && (info.st_uid == geteuid() || geteuid() == 0);
}

// Damage a read found is judged again under the lock, where no record is still
// being written: a cut that stays is damage. It is mended at once, unless the
// file belongs to another user: then its readable records serve, and the user
// hears of the damage all the same.
void Mend(const std::string& file, mode_t mode, RootCache& cache) {
  const RootLock lock(file, mode);
  // A writer that keeps the lock may still be writing what looks cut: the
  // records read serve, and the next read judges again.
  if (lock.TimedOut()) return;
  if (!lock.Held()) return TellDamage(file);
  Refresh(file, cache);
  if (cache.state != FileState::kDamaged) return;
  if (!OwnFile(file)) return TellDamage(file);
  SaveSalvaged(file, mode, cache);
}

bool JournalTooLong(const RootCache& cache) {
  const uint64_t appended = cache.records - cache.header.snapshotRecords;
  return appended > std::max(cache.header.snapshotRecords, kMinJournalRecords);
}

}  // namespace

std::optional<std::string> RootFile(int32_t root) {
  const std::optional<std::string> name = RootFileName(root);
  const std::string folder = WindowsFolder();
  if (!name || folder.empty()) return std::nullopt;
  return folder + *name;
}

const RegKey* LoadRoot(int32_t root) {
  std::string file;
  RootCache* cache = CacheOf(root, file);
  if (!cache) return nullptr;
  Refresh(file, *cache);
  if (cache->state == FileState::kDamaged) Mend(file, FileModeOf(root), *cache);
  return &cache->tree;
}

std::vector<std::string> TakeDamageNotices() { return std::exchange(Files().notices, {}); }

bool ChangeRoot(int32_t root, const RegChange& change) {
  std::string file;
  RootCache* cache = CacheOf(root, file);
  if (!cache) return false;
  const mode_t mode = FileModeOf(root);
  const RootLock lock(file, mode);
  if (!lock.Held()) return false;
  Refresh(file, *cache);
  const FileState found = cache->state;
  if (found == FileState::kUnreadable || !ApplyChange(cache->tree, change)) return false;
  const std::string record = RecordOf(change);
  const bool rewrite = found != FileState::kStore || cache->parsed + record.size() > kMaxStoreBytes;
  bool saved = false;
  if (found == FileState::kDamaged) {
    saved = SaveSalvaged(file, mode, *cache);
  } else if (rewrite) {
    saved = Rewrite(file, mode, *cache);
  } else {
    saved = Append(file, record, *cache);
    if (saved && JournalTooLong(*cache)) Rewrite(file, mode, *cache);
  }
  if (!saved) cache->Reset(FileState::kUnreadable);
  return saved;
}

}  // namespace qz
