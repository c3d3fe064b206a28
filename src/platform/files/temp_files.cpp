// Temporary files live in one private folder per process, so their names cannot
// collide with other programs' files and nothing is left behind after the end.
// Every name is taken by an exclusive create, never by a test for existence.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/files/paths.h"
#include "platform/process/process_end.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int kMaxNumber = 999;
constexpr int kNameAttempts = 100;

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

std::string CreatePrivateFolder() {
  std::string pattern = TempBase() + "/quazor-XXXXXX";
  if (!mkdtemp(pattern.data())) return "";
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
