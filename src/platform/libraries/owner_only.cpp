#include "platform/libraries/owner_only.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/app/core_application.h"
#include "platform/system_error.h"

namespace qz {
namespace {

bool OwnedByUsOrSystem(const struct stat& info) {
  return info.st_uid == ::geteuid() || info.st_uid == 0;
}

bool OthersMayWrite(const struct stat& info) { return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

std::string OwnerText(const struct stat& info) {
  return "it belongs to another user (uid " + std::to_string(info.st_uid) + ")";
}

std::string OpenFailure(int error) {
  switch (error) {
    case ELOOP:
      return "it is a symbolic link";
    case ENOENT:
      return "it does not exist";
    case ENAMETOOLONG:
      return "its name is too long";
    default:
      return ErrnoText(error);
  }
}

std::string FolderRefusal(int folder) {
  struct stat info {};
  if (::fstat(folder, &info) != 0) return ErrnoText(errno);
  if (!OwnedByUsOrSystem(info)) return "its folder belongs to another user";
  // In a sticky folder only a file's owner may rename or remove it; every file
  // loaded belongs to this user or the system.
  if (OthersMayWrite(info) && (info.st_mode & S_ISVTX) == 0) {
    return "others than its owner may change its folder";
  }
  return {};
}

std::string FileRefusal(int file) {
  struct stat info {};
  if (::fstat(file, &info) != 0) return ErrnoText(errno);
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  return OwnerOnlyRefusal(info);
}

// The folder part of a path ("." for a bare name) and the name after it.
void SplitFolder(const std::string& path, std::string& folder, std::string& name) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    folder = ".";
    name = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
}

bool LoadedUnderName(const std::string& name) {
  struct Search {
    const std::string* name;
    bool found = false;
  } search{&name};
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_name && *s->name == info->dlpi_name) s->found = true;
        return s->found ? 1 : 0;
      },
      &search);
  return search.found;
}

std::string DescriptorName(const UniqueFd& file) {
  return "/proc/self/fd/" + std::to_string(file.Get());
}

}  // namespace

std::string OwnerOnlyRefusal(const struct stat& info) {
  if (!OwnedByUsOrSystem(info)) return OwnerText(info);
  if (OthersMayWrite(info)) return "others than its owner may change it";
  return {};
}

bool OnlyOwnerMayChange(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && OwnerOnlyRefusal(info).empty();
}

CodeFile OpenCodeFile(const std::string& nativePath) {
  CodeFile result;
  if (nativePath.empty() || nativePath.find('\0') != std::string::npos) {
    result.refusal = "it has no usable name";
    return result;
  }
  if (nativePath.size() >= PATH_MAX) {
    result.refusal = OpenFailure(ENAMETOOLONG);
    return result;
  }
  std::string folderPath;
  std::string name;
  SplitFolder(nativePath, folderPath, name);
  if (name.empty() || name == "." || name == "..") {
    result.refusal = "it is not a regular file";
    return result;
  }
  // The folder is checked and the file opened inside that very folder, so
  // neither can be exchanged between the check and the open.
  const UniqueFd folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.Valid()) {
    result.refusal = OpenFailure(errno);
    return result;
  }
  result.refusal = FolderRefusal(folder.Get());
  if (!result.refusal.empty()) return result;
  UniqueFd file(
      ::openat(folder.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.Valid()) {
    result.refusal = OpenFailure(errno);
    return result;
  }
  result.refusal = FileRefusal(file.Get());
  if (result.refusal.empty()) result.fd = std::move(file);
  return result;
}

std::string CodeFileRefusal(const std::string& nativePath) {
  return OpenCodeFile(nativePath).refusal;
}

void ReportRefusedCode(const std::string& nativePath, const std::string& refusal) {
  std::fprintf(stderr, "quazor: %s: refused: %s\n", nativePath.c_str(), refusal.c_str());
}

void* LoadCheckedLibrary(UniqueFd& file, int flags, std::string& problem) {
  // Foreign code finds the process as the application leaves it (the C
  // library's locale from the environment, an event loop to use).
  Application();
  // The loader takes a library whose name it knows already for that library, so
  // a descriptor number that still names a loaded library (its descriptor was
  // closed while the library stayed) is traded for a fresh one first.
  std::vector<UniqueFd> used;
  while (LoadedUnderName(DescriptorName(file))) {
    UniqueFd copy(::fcntl(file.Get(), F_DUPFD_CLOEXEC, 0));
    if (!copy.Valid()) {
      problem = ErrnoText(errno);
      return nullptr;
    }
    used.push_back(std::move(file));
    file = std::move(copy);
  }
  void* handle = ::dlopen(DescriptorName(file).c_str(), flags);
  if (!handle) {
    const char* reason = ::dlerror();
    problem = reason ? reason : "it cannot be loaded";
  }
  return handle;
}

void* LoadCodeLibrary(const std::string& nativePath, int flags, std::string& problem) {
  CodeFile code = OpenCodeFile(nativePath);
  if (!code.refusal.empty()) {
    problem = "refused: " + code.refusal;
    return nullptr;
  }
  void* handle = LoadCheckedLibrary(code.fd, flags, problem);
  // Loaded for good: its descriptor keeps its name.
  if (handle) static_cast<void>(code.fd.Release());
  return handle;
}

}  // namespace qz
