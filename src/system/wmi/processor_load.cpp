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

// The samples of each /proc tree, oldest first, none older than kStale.
struct History {
  std::mutex lock;
  std::map<std::string, std::deque<Sample>> samples;
};

History& Histories() {
  static History history;
  return history;
}

void Remember(std::deque<Sample>& samples, Sample sample) {
  if (!samples.empty() && sample.time - samples.back().time < kSampleSpacing) return;
  samples.push_back(std::move(sample));
}

}  // namespace

StatSpan StatOfLastSecond(const Roots& roots) {
  Sample now = TakeSample(roots);
  if (now.stat.empty()) return {};
  History& history = Histories();
  std::unique_lock guard(history.lock);
  std::deque<Sample>& samples = history.samples[roots.proc];
  while (!samples.empty() && now.time - samples.front().time > kStale) samples.pop_front();
  const Sample* baseline = nullptr;
  for (const Sample& sample : samples) {
    if (now.time - sample.time >= kSpan) baseline = &sample;
  }
  StatSpan span;
  if (baseline) {
    span.before = baseline->stat;
  } else {
    // No sample a second old: wait until the oldest one (or this one) is.
    const Sample start = samples.empty() ? now : samples.front();
    guard.unlock();
    std::this_thread::sleep_until(start.time + kSpan);
    now = TakeSample(roots);
    guard.lock();
    span.before = start.stat;
  }
  span.after = now.stat;
  while (samples.size() > 1 && now.time - samples[1].time >= kSpan) samples.pop_front();
  Remember(samples, std::move(now));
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
