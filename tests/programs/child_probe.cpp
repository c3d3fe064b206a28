// A small program that the process tests start. It writes each argument on a
// line of its own to standard output (to the file QZ_PROBE_OUT names, when set),
// then does what its environment asks:
//   QZ_PROBE_CWD=1        writes its working folder on a line first
//   QZ_PROBE_STDERR=text  writes the text to standard error
//   QZ_PROBE_BYTES=n      writes n bytes ("0123456789" over and over)
//   QZ_PROBE_HOLD=1       keeps running with its output open until killed
//   QZ_PROBE_SIGNAL=n     ends through signal n
//   QZ_PROBE_EXIT=n       ends with exit code n (else 0)
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = write(fd, text.data() + done, text.size() - done);
    if (count <= 0) std::_Exit(99);
    done += static_cast<size_t>(count);
  }
}

long Setting(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::strtol(value, nullptr, 10) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string lines;
  if (Setting("QZ_PROBE_CWD") != 0) {
    char folder[4096];
    if (getcwd(folder, sizeof folder)) lines += std::string(folder) + "\n";
  }
  for (int i = 1; i < argc; ++i) lines += std::string(argv[i]) + "\n";
  if (const char* file = std::getenv("QZ_PROBE_OUT")) {
    const int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return 98;
    WriteAll(fd, lines);
    close(fd);
  } else {
    WriteAll(STDOUT_FILENO, lines);
  }
  if (const char* text = std::getenv("QZ_PROBE_STDERR")) WriteAll(STDERR_FILENO, text);
  if (const long bytes = Setting("QZ_PROBE_BYTES"); bytes > 0) {
    std::string block;
    while (block.size() < 65536) block += "0123456789";
    long left = bytes;
    while (left > 0) {
      const size_t part = std::min<size_t>(static_cast<size_t>(left), block.size());
      WriteAll(STDOUT_FILENO, block.substr(0, part));
      left -= static_cast<long>(part);
    }
  }
  if (Setting("QZ_PROBE_HOLD") != 0) {
    while (true) pause();
  }
  if (const long signal = Setting("QZ_PROBE_SIGNAL"); signal > 0) {
    ::signal(static_cast<int>(signal), SIG_DFL);
    raise(static_cast<int>(signal));
  }
  return static_cast<int>(Setting("QZ_PROBE_EXIT"));
}
