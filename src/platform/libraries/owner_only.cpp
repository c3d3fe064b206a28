#include "platform/libraries/owner_only.h"

#include <sys/stat.h>
#include <unistd.h>

namespace qz {

bool OnlyOwnerMayChange(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  const bool ownedByUsOrSystem = info.st_uid == ::geteuid() || info.st_uid == 0;
  return ownedByUsOrSystem && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace qz
