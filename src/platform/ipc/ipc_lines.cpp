#include "platform/ipc/ipc_lines.h"

#include "platform/text/percent_escapes.h"

namespace qz {
namespace {

bool NeedsIpcEscape(unsigned char c) { return c == '\r' || c == '\n' || c == '\0' || c == ' '; }

}  // namespace

std::string EscapeIpcField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  AppendPercentEscaped(out, field, NeedsIpcEscape);
  return out;
}

std::optional<std::string> UnescapeIpcField(std::string_view field) { return PercentUnescaped(field); }

std::string IpcLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ' ';
    line += EscapeIpcField(fields[i]);
  }
  line += '\n';
  return line;
}

bool IpcFieldsFit(const std::vector<std::string>& fields) {
  // Counted as if every byte were escaped, so the answer does not depend on
  // what the text holds.
  size_t longest = 0;
  for (const std::string& field : fields) {
    if (field.size() > kMaxIpcText) return false;
    longest += 3 * field.size() + 1;
  }
  return longest <= kMaxIpcLine;
}

std::string IpcTooLongText() {
  return "Text f\xFCr ein anderes Programm l\xE4nger als " + std::to_string(kMaxIpcText) +
         " Zeichen";
}

std::optional<std::vector<std::string>> IpcFields(std::string_view line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t blank = line.find(' ', start);
    const std::string_view raw =
        line.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
    std::optional<std::string> field = UnescapeIpcField(raw);
    if (!field) return std::nullopt;
    fields.push_back(std::move(*field));
    if (blank == std::string_view::npos) return fields;
    start = blank + 1;
  }
}

void IpcLineBuffer::Append(std::string_view bytes) {
  if (broken_) return;
  // Taken lines are dropped from the front only once they make up half the
  // buffer, so many lines in one read cost linear time.
  if (start_ > 0 && start_ * 2 >= pending_.size()) {
    pending_.erase(0, start_);
    scanned_ -= start_;
    start_ = 0;
  }
  pending_.append(bytes);
}

std::optional<std::string> IpcLineBuffer::TakeLine() {
  if (broken_) return std::nullopt;
  const size_t end = pending_.find('\n', scanned_);
  if (end == std::string::npos) {
    scanned_ = pending_.size();
    if (pending_.size() - start_ > kMaxIpcLine) broken_ = true;
    return std::nullopt;
  }
  if (end - start_ > kMaxIpcLine) {
    broken_ = true;
    return std::nullopt;
  }
  std::string line = pending_.substr(start_, end - start_);
  start_ = end + 1;
  scanned_ = start_;
  return line;
}

}  // namespace qz
