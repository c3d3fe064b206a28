// A time counter line: "cpu[N] user nice system idle iowait irq softirq steal
// guest guest_nice". Guest time is already part of user time, so the first
// eight fields are the whole; idle and iowait are the time not busy.
#include "system/wmi/processor_load.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace qz::wmi {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Clock::duration kSpan = std::chrono::seconds(1);
// A sample older than this no longer tells the load of the last second.
constexpr Clock::duration kStale = std::chrono::seconds(2);
// Samples closer together than this are not all kept, so the history stays small.
constexpr Clock::duration kSampleSpacing = std::chrono::milliseconds(100);
constexpr size_t kTotalFields = 8;
constexpr size_t kIdleField = 3;
constexpr size_t kIoWaitField = 4;

struct Sample {
  Clock::time_point time;
  std::string stat;
};

struct Times {
  uint64_t busy = 0;
  uint64_t total = 0;
};

Sample TakeSample(const Roots& roots) { return {Clock::now(), ReadSmallFile(roots.proc + "/stat")}; }

// The counters of one line "<name> n n n ...", added to the times.
bool AddLine(std::string_view stat, std::string_view name, Times& times) {
  for (const std::string_view line : LinesOf(stat)) {
    if (!line.starts_with(name) || line.size() == name.size() || line[name.size()] != ' ') continue;
    std::string_view rest = line.substr(name.size());
    uint64_t idle = 0;
    uint64_t total = 0;
    size_t field = 0;
    for (; field < kTotalFields; ++field) {
      const size_t start = rest.find_first_not_of(' ');
      if (start == std::string_view::npos) break;
      rest.remove_prefix(start);
      const std::optional<int64_t> value = LeadingNumber(rest);
      if (!value || *value < 0) break;
      total += static_cast<uint64_t>(*value);
      if (field == kIdleField || field == kIoWaitField) idle += static_cast<uint64_t>(*value);
      const size_t end = rest.find(' ');
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    if (field <= kIdleField) return false;  // not even the idle time: no counter line
    times.busy += total - idle;
    times.total += total;
    return true;
  }
  return false;
}

std::optional<Times> TimesOf(std::string_view stat, const std::vector<int64_t>& processors) {
  Times times;
  if (processors.empty()) return AddLine(stat, "cpu", times) ? std::optional(times) : std::nullopt;
  for (const int64_t processor : processors) {
    if (!AddLine(stat, "cpu" + std::to_string(processor), times)) return std::nullopt;
  }
  return times;
}

// What one /proc tree was read as: the samples, oldest first, none older than
// kStale, and the last second measured, which ends at the newest sample.
struct Readings {
  std::deque<Sample> samples;
  StatSpan lastSpan;
};

struct History {
  std::mutex lock;
  std::map<std::string, Readings> readings;
};

History& Histories() {
  static History history;
  return history;
}

}  // namespace

StatSpan StatOfLastSecond(const Roots& roots) {
  Sample now = TakeSample(roots);
  if (now.stat.empty()) return {};
  History& history = Histories();
  std::unique_lock guard(history.lock);
  Readings& readings = history.readings[roots.proc];
  std::deque<Sample>& samples = readings.samples;
  while (!samples.empty() && now.time - samples.front().time > kStale) samples.pop_front();
  const Sample* baseline = nullptr;
  for (const Sample& sample : samples) {
    if (now.time - sample.time >= kSpan) baseline = &sample;
  }
  // Asked again within a second of the newest reading: the second measured last
  // is still the last whole one.
  if (!baseline && !samples.empty()) return readings.lastSpan;
  StatSpan span;
  if (baseline) {
    span.before = baseline->stat;
  } else {
    // No reading of the last two seconds: this one starts the second to measure.
    span.before = std::move(now.stat);
    const Clock::time_point start = now.time;
    guard.unlock();
    std::this_thread::sleep_until(start + kSpan);
    now = TakeSample(roots);
    guard.lock();
  }
  span.after = now.stat;
  while (samples.size() > 1 && now.time - samples[1].time >= kSpan) samples.pop_front();
  // The last span ends at the newest sample, so a sample too close to the one
  // before replaces it rather than being left out.
  if (!samples.empty() && now.time - samples.back().time < kSampleSpacing) samples.pop_back();
  samples.push_back(std::move(now));
  readings.lastSpan = span;
  return span;
}

std::optional<int64_t> LoadPercent(const StatSpan& span, const std::vector<int64_t>& processors) {
  const std::optional<Times> before = TimesOf(span.before, processors);
  const std::optional<Times> after = TimesOf(span.after, processors);
  if (!before || !after || after->total <= before->total || after->busy < before->busy) {
    return std::nullopt;
  }
  const double busy = static_cast<double>(after->busy - before->busy);
  const double total = static_cast<double>(after->total - before->total);
  const auto percent = std::llround(100.0 * busy / total);
  return std::clamp<int64_t>(percent, 0, 100);
}

}  // namespace qz::wmi
