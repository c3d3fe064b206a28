#include "platform/ipc/ipc_lines.h"

namespace qz {
namespace {

bool NeedsEscape(char c) { return c == '%' || c == '\r' || c == '\n' || c == '\0' || c == ' '; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string EscapeIpcField(std::string_view field) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(field.size());
  for (const char c : field) {
    if (NeedsEscape(c)) {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> UnescapeIpcField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      out += field[i];
      continue;
    }
    if (i + 2 >= field.size()) return std::nullopt;
    const int high = HexDigit(field[i + 1]);
    const int low = HexDigit(field[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::string IpcLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ' ';
    line += EscapeIpcField(fields[i]);
  }
  line += '\n';
  return line;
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
