#include "system/copy/install_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/bytes/little_endian.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/files/paths.h"
#include "reader/file_search.h"
#include "system/copy/safe_copy.h"
#include "system/copy/szdd_expansion.h"

namespace qz {
namespace {

// The fixed version record of a program file begins with this signature,
// followed by the record's own version and the file version in two halves.
constexpr uint8_t kVersionSignature[] = {0xBD, 0x04, 0xEF, 0xFE};
constexpr size_t kVersionRecordBytes = 16;
// Version records sit near the start of the resources; a longer file is looked
// at this far.
constexpr size_t kVersionScanBytes = size_t{32} << 20;
// ReplaceFileAtomically's writer asks to keep the target: the source is older.
constexpr int kKeepTarget = -1;

std::optional<uint64_t> FixedFileVersion(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || status.st_size < static_cast<off_t>(kVersionRecordBytes)) {
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(std::min(static_cast<size_t>(status.st_size), kVersionScanBytes));
  ssize_t got = 0;
  do {
    got = pread(fd, bytes.data(), bytes.size(), 0);
  } while (got < 0 && errno == EINTR);
  if (got < static_cast<ssize_t>(kVersionRecordBytes)) return std::nullopt;
  bytes.resize(static_cast<size_t>(got));
  const auto found = std::search(bytes.begin(), bytes.end(), std::begin(kVersionSignature),
                                 std::end(kVersionSignature));
  if (bytes.end() - found < static_cast<std::ptrdiff_t>(kVersionRecordBytes)) return std::nullopt;
  const uint8_t* record = &*found;
  return uint64_t{LoadLe32(record + 8)} << 32 | LoadLe32(record + 12);
}

std::optional<uint64_t> InstalledVersion(const std::string& nativeTarget) {
  const int fd = open(nativeTarget.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const std::optional<uint64_t> version = FixedFileVersion(fd);
  close(fd);
  return version;
}

int CopyRest(int in, int out) {
  std::vector<char> buffer(size_t{1} << 16);
  off_t position = 0;
  for (;;) {
    const ssize_t got = pread(in, buffer.data(), buffer.size(), position);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ErrnoToError(errno);
    if (got == 0) return 0;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(out, buffer.data() + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return ErrnoToError(errno);
      done += put;
    }
    position += got;
  }
}

// Expands or copies the source into the new file, then compares the versions.
int WriteInstalled(int in, int out, const std::optional<uint64_t>& installed) {
  switch (ExpandSzdd(in, out)) {
    case Expansion::kExpanded:
      break;
    case Expansion::kNotCompressed:
      if (const int failed = CopyRest(in, out)) return failed;
      break;
    case Expansion::kCorrupt:
      return err::kDeviceIo;
    case Expansion::kWriteFailed:
      return err::kDiskFull;
  }
  if (!installed) return 0;
  const std::optional<uint64_t> offered = FixedFileVersion(out);
  return offered && *offered < *installed ? kKeepTarget : 0;
}

}  // namespace

bool InstallFileChecked(const std::string& sourceFolder, const std::string& targetFolder,
                        const std::string& sourceName, const std::string& targetName) {
  const std::string source = sourceFolder + sourceName;
  if (!FileExists(source)) {
    MessageBox("Fehler aufgetreten beim Kopieren.  Kann Datei nicht finden: \"" + source + "\"",
               "Kopieren", mb::kIconInformation);
    return false;
  }
  const std::optional<std::string> nativeSource = MapPath(source);
  const std::optional<std::string> nativeTarget = MapPath(targetFolder + targetName);
  int result = err::kPathNotFound;
  if (nativeSource && nativeTarget) {
    const int in = open(nativeSource->c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (in >= 0 && fstat(in, &status) == 0 && S_ISREG(status.st_mode)) {
      const std::optional<uint64_t> installed = InstalledVersion(*nativeTarget);
      result = ReplaceFileAtomically(*nativeTarget, status.st_mode,
                                     [&](int out) { return WriteInstalled(in, out, installed); });
    }
    if (in >= 0) close(in);
  }
  if (result == 0 || result == kKeepTarget) return true;
  MessageBox(targetName + " konnte nicht installiert werden.", "", mb::kOk);
  return false;
}

}  // namespace qz
