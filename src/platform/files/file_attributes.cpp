// The stored bits are written as text ("0x22") so a user can read and set them
// with the ordinary tools (getfattr, setfattr). A value that does not read as such
// a text counts as nothing stored.
#include "platform/files/file_attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

namespace qz {
namespace {

// Errors that mean: this file system keeps no such attribute (or none at all).
bool NothingStored(int error) { return error == ENODATA || error == ENOTSUP; }

std::string_view LastComponent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

int32_t ParseStored(std::string_view text) {
  if (!text.starts_with("0x") && !text.starts_with("0X")) return 0;
  uint32_t bits = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data() + 2, last, bits, 16);
  if (error != std::errc() || (end != last && *end != '\0')) return 0;
  return static_cast<int32_t>(bits) & fileattr::kStored;
}

bool WriteStored(const std::string& nativePath, int32_t bits) {
  if (bits == 0) {
    return removexattr(nativePath.c_str(), kStoredAttributesName) == 0 || NothingStored(errno);
  }
  char text[16];
  const int length = std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(bits));
  return setxattr(nativePath.c_str(), kStoredAttributesName, text, static_cast<size_t>(length),
                  0) == 0 ||
         errno == ENOTSUP;
}

bool WriteReadOnly(const std::string& nativePath, const struct stat& info, bool readOnly) {
  const mode_t writeBits = S_IWUSR | S_IWGRP | S_IWOTH;
  const mode_t mode = readOnly ? (info.st_mode & ~writeBits) : (info.st_mode | S_IWUSR);
  if ((mode & 07777) == (info.st_mode & 07777)) return true;
  return chmod(nativePath.c_str(), mode & 07777) == 0;
}

}  // namespace

bool IsHiddenName(std::string_view name) {
  return name.size() > 1 && name.front() == '.' && name != "..";
}

int32_t StoredAttributes(const std::string& nativePath) {
  char text[32];
  const ssize_t length = getxattr(nativePath.c_str(), kStoredAttributesName, text, sizeof text);
  if (length <= 0) return 0;
  return ParseStored(std::string_view(text, static_cast<size_t>(length)));
}

bool EntryExists(const std::string& nativePath) {
  // A path that stat reaches has its last entry, so lstat reaches it as well; a
  // link whose target is missing only lstat reaches.
  struct stat info;
  return lstat(nativePath.c_str(), &info) == 0;
}

int32_t GetFileAttributes(const std::string& nativePath) {
  struct stat info;
  if (stat(nativePath.c_str(), &info) != 0 && lstat(nativePath.c_str(), &info) != 0) return -1;
  int32_t attributes = StoredAttributes(nativePath);
  if (S_ISDIR(info.st_mode)) attributes |= fileattr::kFolder;
  if (!(info.st_mode & S_IWUSR)) attributes |= fileattr::kReadOnly;
  if (IsHiddenName(LastComponent(nativePath))) attributes |= fileattr::kHidden;
  return attributes;
}

bool SetFileAttributes(const std::string& nativePath, int32_t attributes) {
  struct stat info;
  if (stat(nativePath.c_str(), &info) != 0) return false;
  const mode_t original = info.st_mode & 07777;
  const int32_t stored = attributes & fileattr::kStored;
  const bool readOnly = (attributes & fileattr::kReadOnly) != 0;
  if (StoredAttributes(nativePath) != stored) {
    // The kernel lets only who may write a file store its extended attributes, so
    // a read-only file is the owner's to write for that moment (its owner may
    // always change the mode).
    if (!(info.st_mode & S_IWUSR)) {
      if (!WriteReadOnly(nativePath, info, false)) return false;
      info.st_mode |= S_IWUSR;
    }
    if (!WriteStored(nativePath, stored)) {
      chmod(nativePath.c_str(), original);
      return false;
    }
  }
  return WriteReadOnly(nativePath, info, readOnly);
}

}  // namespace qz
