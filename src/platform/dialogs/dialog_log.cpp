// The answers file is read whole at start so that its lines are taken in order
// across every box of the process; the log is appended with one write() per box on
// an O_APPEND descriptor, so lines of several processes sharing a log never mix.
#include "platform/dialogs/dialog_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/files/paths.h"
#include "platform/system_error.h"

namespace qz {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::deque<std::string> ReadAnswerLines(const std::string& path) {
  std::deque<std::string> lines;
  std::ifstream file(path, std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  if (!lines.empty() && lines.front().starts_with(kUtf8Bom)) {
    lines.front().erase(0, kUtf8Bom.size());
  }
  return lines;
}

std::string LogLine(const DialogRecord& record) {
  std::string line = record.kind;
  for (const std::string* field : {&record.title, &record.text, &record.buttons, &record.answer}) {
    if (field == &record.buttons && !record.withButtons) continue;
    line += '\t';
    line += EscapeLogField(*field);
  }
  for (const std::string& extra : record.extras) {
    line += '\t';
    line += EscapeLogField(extra);
  }
  line += '\n';
  return line;
}

std::string FieldsLine(std::string_view kind, const std::vector<std::string>& fields) {
  std::string line(kind);
  for (const std::string& field : fields) {
    line += '\t';
    line += EscapeLogField(field);
  }
  line += '\n';
  return line;
}

std::string StderrLine(const DialogRecord& record) {
  return record.kind + ": " + EscapeLogField(record.title) + ": " + EscapeLogField(record.text) +
         " -> " + EscapeLogField(record.answer) + "\n";
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool AppendToFile(const std::string& path, std::string_view data) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool written = WriteAll(fd, data);
  int savedErrno = errno;
  bool closed = ::close(fd) == 0;
  if (!written) errno = savedErrno;
  return written && closed;
}

void WriteToStderr(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

std::string EscapeLogField(std::string_view utf8) {
  std::string escaped;
  escaped.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '\r':
        escaped += "\\r";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\\':
        escaped += "\\\\";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

void AnchorDialogLogToStartFolder() {
  const std::string log = EnvironmentValue("QUAZOR_DIALOG_LOG");
  if (log.empty() || log.front() == '/') return;
  const std::string startFolder = CurrentFolder();
  if (!startFolder.empty()) ::setenv("QUAZOR_DIALOG_LOG", (startFolder + log).c_str(), 1);
}

DialogAutomation DialogAutomation::FromEnvironment() {
  DialogAutomation automation;
  automation.logPath_ = EnvironmentValue("QUAZOR_DIALOG_LOG");
  std::string answersPath = EnvironmentValue("QUAZOR_DIALOG_ANSWERS");
  automation.answersSet_ = !answersPath.empty();
  if (automation.answersSet_) automation.answers_ = ReadAnswerLines(answersPath);
  return automation;
}

std::optional<std::string> DialogAutomation::NextAnswer() {
  if (answers_.empty()) return std::nullopt;
  std::string answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

void DialogAutomation::Record(const DialogRecord& record) const {
  Write(LogLine(record), StderrLine(record));
}

void DialogAutomation::Record(std::string_view kind, const std::vector<std::string>& fields) const {
  DialogRecord shown{std::string(kind), {}, {}, {}, {}, {}};
  if (!fields.empty()) shown.title = fields.front();
  if (fields.size() > 1) shown.answer = fields.back();
  if (fields.size() > 2) shown.text = fields[1];
  Write(FieldsLine(kind, fields), StderrLine(shown));
}

void DialogAutomation::Write(const std::string& logLine, const std::string& stderrLine) const {
  if (logPath_.empty()) {
    WriteToStderr(stderrLine);
    return;
  }
  if (!AppendToFile(logPath_, logLine)) {
    WriteToStderr("quazor: cannot append to the dialog log " + logPath_ + ": " +
                  ErrnoText(errno) + "\n" + stderrLine);
  }
}

}  // namespace qz
