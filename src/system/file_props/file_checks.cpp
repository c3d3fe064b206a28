#include "system/file_props/file_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "reader/file_search.h"
#include "system/file_read/line_reader.h"
#include "system/files/file_io.h"

namespace qz {
namespace {

// A text holds at most this many bytes here; a larger file is not read whole.
constexpr size_t kMaxTextBytes = size_t{512} << 20;

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& scriptPath) {
  const std::optional<std::string> native = MapPath(scriptPath);
  if (!native) return std::nullopt;
  std::string bytes;
  if (ReadFileBounded(*native, kMaxTextBytes, bytes) != ReadStatus::kOk) return std::nullopt;
  return bytes;
}

int32_t CountFileLines(const std::string& scriptPath) {
  if (!FileExists(scriptPath, fileattr::kHidden | fileattr::kSystem)) return 0;
  const std::optional<std::string> native = MapPath(scriptPath);
  if (!native) return 0;
  // The line ends of the file-read command, so that lines 1 to the count are
  // the lines it reads. A pipe or a device is no file with lines: it might never
  // end.
  LineReader reader(*native);
  struct stat info;
  if (!reader.Valid() || fstat(reader.Descriptor(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return 0;
  }
  std::string line;
  int32_t lines = 0;
  while (lines < INT32_MAX && reader.ReadLine(line)) ++lines;
  return lines;
}

bool IsFileLocked(const std::string& scriptPath) {
  if (!FileExists(scriptPath)) return false;
  const std::optional<std::string> native = MapPath(scriptPath);
  if (!native) return false;
  FileHandle file(open(native->c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  return !file.Valid();
}

}  // namespace qz
