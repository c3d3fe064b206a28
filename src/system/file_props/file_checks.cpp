#include "system/file_props/file_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "reader/file_search.h"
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
  FileHandle file(open(native->c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.Valid()) return 0;
  int32_t lines = 0;
  bool inLine = false;
  bool afterCr = false;
  char buffer[65536];
  ssize_t got;
  while ((got = read(file.Get(), buffer, sizeof buffer)) > 0) {
    for (ssize_t i = 0; i < got; ++i) {
      const char c = buffer[i];
      if (c == '\n' && afterCr) {
        afterCr = false;
        continue;
      }
      afterCr = c == '\r';
      if (afterCr) {
        if (lines == INT32_MAX - 1) return lines;
        ++lines;
        inLine = false;
      } else {
        inLine = true;
      }
    }
  }
  return inLine ? lines + 1 : lines;
}

bool IsFileLocked(const std::string& scriptPath) {
  if (!FileExists(scriptPath)) return false;
  const std::optional<std::string> native = MapPath(scriptPath);
  if (!native) return false;
  FileHandle file(open(native->c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  return !file.Valid();
}

}  // namespace qz
