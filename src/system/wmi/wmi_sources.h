#pragma once
// Where the management classes read the running system: the kernel's /proc and
// /sys trees and the release file, each under a root that tests replace with a
// fixture tree.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz::wmi {

struct Roots {
  std::string proc = "/proc";
  std::string sys = "/sys";
  std::string osRelease = "/etc/os-release";
};

// A small file's text (at most 1 MB); empty when it cannot be read.
std::string ReadSmallFile(const std::string& path);
// The first line of a small file without its line break and surrounding blanks.
std::string ReadFirstLine(const std::string& path);
// The value of "key=value" (an optional pair of quotes removed) among the lines
// of a text; empty when the key is missing.
std::string ValueOfKey(std::string_view text, std::string_view key);
// The value of "key: value" or "key value" lines of /proc/meminfo and
// /proc/cpuinfo style, surrounding blanks and tabs removed; empty when missing.
std::string FieldOfLine(std::string_view line, std::string_view key);
// The lines of a text.
std::vector<std::string_view> LinesOf(std::string_view text);
// A whole number at the start of a text; nothing when none is there.
std::optional<int64_t> LeadingNumber(std::string_view text);
// A decimal number with a point at the start of a text, whatever the C
// library's locale; 0 when none is there.
double LeadingDecimal(std::string_view text);
// A moment as the instrumentation's date text "yyyymmddHHMMSS.ffffff+mmm", in
// local time with its offset from UTC in minutes.
std::string CimDate(std::time_t moment, int32_t microseconds = 0);
// The host's name as the kernel has it.
std::string HostName(const Roots& roots);
// When the system started, by the seconds it has been up.
std::time_t BootTime(const Roots& roots);

}  // namespace qz::wmi
