#include "platform/ipc/message_numbers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>
#include <string_view>

#include "platform/ipc/ipc_folder.h"
#include "platform/runtime.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr size_t kTableCapacity = kLastRegisteredMessage - kFirstRegisteredMessage + 1;
// A table file larger than this was not written by us; it is not read.
constexpr off_t kMaxTableBytes = 4 * 1024 * 1024;

struct LocalMessageTable {
  std::map<std::string, uint32_t> numbers;
};

class LockedFile {
 public:
  explicit LockedFile(const std::string& path)
      : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    if (fd_ >= 0 && flock(fd_, LOCK_EX) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~LockedFile() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::optional<std::string> ReadAll(int fd) {
  const off_t size = lseek(fd, 0, SEEK_END);
  if (size < 0 || size > kMaxTableBytes) return std::nullopt;
  std::string text(static_cast<size_t>(size), '\0');
  if (pread(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
    return std::nullopt;
  }
  return text;
}

// The table holds one upper-cased name a line; its line number gives the number.
uint32_t FindOrAppend(int fd, const std::string& upperName) {
  const std::optional<std::string> text = ReadAll(fd);
  if (!text) return 0;
  size_t index = 0;
  size_t start = 0;
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    if (std::string_view(*text).substr(start, end - start) == upperName) {
      return kFirstRegisteredMessage + static_cast<uint32_t>(index);
    }
    ++index;
    start = end + 1;
  }
  if (index >= kTableCapacity) return 0;
  std::string line = upperName + '\n';
  if (!text->empty() && text->back() != '\n') line.insert(0, "\n");
  if (pwrite(fd, line.data(), line.size(), static_cast<off_t>(text->size())) !=
      static_cast<ssize_t>(line.size())) {
    return 0;
  }
  return kFirstRegisteredMessage + static_cast<uint32_t>(index);
}

// A name is one line of the table: line breaks would split it.
std::string TableName(const std::string& name) {
  std::string upper = UpperAnsi(name);
  for (char& c : upper) {
    if (c == '\n' || c == '\r' || c == '\0') c = ' ';
  }
  return upper;
}

}  // namespace

uint32_t RegisterMessageNameIn(const std::string& tablePath, const std::string& name) {
  if (name.empty()) return 0;
  const LockedFile table(tablePath);
  if (table.fd() < 0) return 0;
  return FindOrAppend(table.fd(), TableName(name));
}

uint32_t RegisterMessageName(const std::string& name) {
  if (name.empty()) return 0;
  if (const std::optional<std::string> folder = InstanceFolder()) {
    return RegisterMessageNameIn(*folder + "/messages", name);
  }
  std::map<std::string, uint32_t>& numbers = CurrentState<LocalMessageTable>().numbers;
  const std::string key = TableName(name);
  if (const auto found = numbers.find(key); found != numbers.end()) return found->second;
  if (numbers.size() >= kTableCapacity) return 0;
  const auto number = kFirstRegisteredMessage + static_cast<uint32_t>(numbers.size());
  numbers.emplace(key, number);
  return number;
}

}  // namespace qz
