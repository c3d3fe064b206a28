// Temporary files live in one private folder per process, so their names cannot
// collide with other programs' files and nothing is left behind after the end.
// Every name is taken by an exclusive create, never by a test for existence.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/files/paths.h"
#include "platform/process/process_end.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int kMaxNumber = 999;
constexpr int kNameAttempts = 100;
constexpr const char* kOwnerRecord = ".quazor-pid";
constexpr size_t kOwnerRecordBytes = 64;
constexpr int kStartTimeField = 22;  // of /proc/<pid>/stat

// Creates the file only when the name is free; false when it exists or fails.
bool CreateExclusive(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

std::string TempBase() {
  const char* tmpdir = std::getenv("TMPDIR");
  return tmpdir && tmpdir[0] == '/' ? tmpdir : "/tmp";
}

// Removes the folder with everything in it, but only in the process that made it:
// a forked child that ends must not take its parent's files.
void RemoveFolderOf(pid_t owner, const std::string& folder) {
  if (getpid() != owner) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// The start time of a process (clock ticks after boot, from /proc); "" when it
// does not run or cannot be read. With the process id it names one run, as ids
// are used again.
std::string ProcessStart(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return "";
  const size_t nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return "";
  std::istringstream fields(line.substr(nameEnd + 1));
  std::string field;
  for (int number = 3; number <= kStartTimeField && fields >> field; ++number) {
    if (number == kStartTimeField) return field;
  }
  return "";
}

// The folder's record of the run that made it: "<pid> <start time>".
void RecordOwner(const std::string& folder) {
  const int fd = open((folder + "/" + kOwnerRecord).c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  const std::string record = std::to_string(getpid()) + " " + ProcessStart(getpid()) + "\n";
  static_cast<void>(write(fd, record.data(), record.size()));
  close(fd);
}

// True when the folder's record names a run that is over.
bool OwnerGone(const std::string& folder) {
  const int fd =
      open((folder + "/" + kOwnerRecord).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  char bytes[kOwnerRecordBytes] = {};
  const ssize_t n = read(fd, bytes, sizeof bytes - 1);
  close(fd);
  if (n <= 0) return false;
  std::istringstream record(std::string(bytes, static_cast<size_t>(n)));
  long long pid = 0;
  std::string start;
  if (!(record >> pid) || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
  record >> start;
  if (kill(static_cast<pid_t>(pid), 0) != 0) return errno == ESRCH;
  // The id runs again: the same run only when it started at the same time.
  const std::string now = ProcessStart(static_cast<pid_t>(pid));
  return !start.empty() && !now.empty() && now != start;
}

// "quazor-" and six characters of mkdtemp.
bool OurFolderName(std::string_view name) {
  constexpr std::string_view kPrefix = "quazor-";
  return name.size() == kPrefix.size() + 6 && name.starts_with(kPrefix);
}

std::string CreatePrivateFolder() {
  std::string pattern = TempBase() + "/quazor-XXXXXX";
  if (!mkdtemp(pattern.data())) return "";
  RecordOwner(pattern);
  AddExitCleanup("private temp folder",
                 [owner = getpid(), pattern] { RemoveFolderOf(owner, pattern); });
  return pattern + "/";
}

std::string RandomStem(const std::string& folder) {
  static std::mt19937_64 generator{std::random_device{}()};
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(generator()));
  return folder + "TMP" + digits;
}

// "TMP<unique>" of a newly created "TMP<unique>.tmp"; empty when none could be made.
std::string CreateTempStem() {
  std::string folder = PrivateTempFolder();
  if (folder.empty()) return "";
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string stem = RandomStem(folder);
    if (CreateExclusive(stem + ".tmp")) return stem;
  }
  return "";
}

}  // namespace

std::string PrivateTempFolder() {
  static std::string folder;
  if (folder.empty()) folder = CreatePrivateFolder();
  return folder;
}

void RemoveStaleTempFolders() {
  const std::string base = TempBase();
  DIR* folder = opendir(base.c_str());
  if (!folder) return;
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(folder)) {
    if (!OurFolderName(entry->d_name)) continue;
    const std::string path = base + "/" + entry->d_name;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
      continue;
    }
    if (OwnerGone(path)) stale.push_back(path);
  }
  closedir(folder);
  std::error_code ignored;
  for (const std::string& path : stale) std::filesystem::remove_all(path, ignored);
}

std::string CreateFirstFreeFile(std::string_view stem, std::string_view extension) {
  std::string suffix = "." + std::string(extension);
  std::string path = std::string(stem) + suffix;
  if (CreateExclusive(path)) return path;
  for (int number = 1; number <= kMaxNumber; ++number) {
    path = std::string(stem) + std::to_string(number) + suffix;
    if (CreateExclusive(path)) return path;
  }
  return "";
}

std::string GetTempFile(std::string_view extension) {
  if (extension.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return "";
  std::string stem = CreateTempStem();
  if (stem.empty()) return "";
  if (extension.empty()) return stem + ".tmp";
  unlink((stem + ".tmp").c_str());
  return CreateFirstFreeFile(stem, AnsiToUtf8(extension));
}

}  // namespace qz
