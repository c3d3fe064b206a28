#include "system/wmi/wmi_sources.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>

#include "platform/text/text.h"

namespace qz::wmi {
namespace {

constexpr size_t kMaxFileBytes = 1 << 20;

// Blanks and line ends around a value of /proc or /sys.
std::string_view Trimmed(std::string_view text) { return TrimBlanks(text, " \t\r\n"); }

}  // namespace

std::string ReadSmallFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  char chunk[4096];
  while (text.size() < kMaxFileBytes) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  if (text.size() > kMaxFileBytes) text.resize(kMaxFileBytes);
  return text;
}

std::string ReadFirstLine(const std::string& path) {
  const std::string text = ReadSmallFile(path);
  return std::string(Trimmed(std::string_view(text).substr(0, text.find('\n'))));
}

std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string ValueOfKey(std::string_view text, std::string_view key) {
  for (std::string_view line : LinesOf(text)) {
    line = Trimmed(line);
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=')
      continue;
    std::string_view value = line.substr(key.size() + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
  }
  return {};
}

std::string FieldOfLine(std::string_view line, std::string_view key) {
  if (line.substr(0, key.size()) != key) return {};
  std::string_view rest = line.substr(key.size());
  const size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  rest.remove_prefix(start);
  if (!rest.empty() && rest.front() == ':')
    rest.remove_prefix(1);
  else if (start == 0)
    return {};  // "keyword" was only the start of a longer key
  return std::string(Trimmed(rest));
}

std::optional<int64_t> LeadingNumber(std::string_view text) {
  text = Trimmed(text);
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return number;
}

double LeadingDecimal(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() ? number : 0;
}

std::string CimDate(std::time_t moment, int32_t microseconds) {
  std::tm local{};
  localtime_r(&moment, &local);
  const long offsetMinutes = local.tm_gmtoff / 60;
  char text[96];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d.%06d%c%03ld", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                microseconds, offsetMinutes < 0 ? '-' : '+',
                offsetMinutes < 0 ? -offsetMinutes : offsetMinutes);
  return text;
}

std::string HostName(const Roots& roots) {
  return ReadFirstLine(roots.proc + "/sys/kernel/hostname");
}

std::time_t BootTime(const Roots& roots) {
  const std::string uptime = ReadFirstLine(roots.proc + "/uptime");
  const int64_t seconds = LeadingNumber(uptime).value_or(0);
  return std::time(nullptr) - static_cast<std::time_t>(seconds);
}

}  // namespace qz::wmi
