#include "sysvars/script/timer_category.h"

#include <QTime>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "commands/variables/script_timer.h"
#include "core/expressions/date_text.h"
#include "core/expressions/expression.h"
#include "core/state/sys_state.h"
#include "model/script/script_state.h"
#include "platform/text/key_table.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kDefaultTimer = "__Timer";

std::string_view TimerNameOf(std::string_view name) { return name.empty() ? kDefaultTimer : name; }

clTimer& FindOrMakeTimer(std::string_view name) {
  auto& timers = gTimers();
  if (std::shared_ptr<clTimer>* found = timers.Find(name)) return **found;
  auto timer = std::make_shared<clTimer>(std::string(name));
  timer->cSContext = Scripts().gCurrentScript;
  clTimer& made = *timer;
  (void)timers.Add(name, std::move(timer));
  return made;
}

// Milliseconds from a value; nothing for a number no interval holds.
std::optional<int32_t> MillisecondsOf(const std::string& value) {
  if (ReadDateTime(value)) return TimeToSeconds(value) * 1000;
  return RoundToInt32(CalcExpr(value));
}

void StartAt(clTimer& timer, const std::string& value) {
  if (!ReadDateTime(value)) return;
  const int32_t now = QTime::currentTime().msecsSinceStartOfDay() / 1000;
  const int32_t seconds = TimeToSeconds(value) - now;
  if (seconds >= 1) timer.Interval(seconds * 1000);
}

void DropAllTimers() {
  // Released outside the collection: a timer's release may reach gTimers again.
  KeyedCollection<std::shared_ptr<clTimer>> dropped = std::move(gTimers());
  gTimers() = {};
}

using TimerKeyAnswer = std::string (*)(const clTimer& timer);

const KeyTable<TimerKeyAnswer>& TimerKeys() {
  using T = const clTimer&;
  static const KeyTable<TimerKeyAnswer> kKeys = {
      {"ID", [](T timer) { return std::to_string(timer.GetTimerID()); }},
      {"INTERVALL", [](T timer) { return std::to_string(timer.Interval()); }},
      {"ENDLOS", [](T timer) -> std::string { return timer.Continuous ? "1" : "0"; }},
      {"EREIGNIS", [](T timer) { return timer.TimerEventName; }},
      {"BEDINGUNG", [](T timer) { return timer.Condition; }},
  };
  return kKeys;
}

void SetInterval(clTimer& timer, const std::string& value) {
  const std::optional<int32_t> milliseconds =
      value.empty() ? timer.Interval() : MillisecondsOf(value);
  if (milliseconds) timer.Interval(*milliseconds);
}

using TimerKeyWrite = void (*)(clTimer& timer, const std::string& value);

const KeyTable<TimerKeyWrite>& TimerWrites() {
  using T = clTimer&;
  using V = const std::string&;
  static const KeyTable<TimerKeyWrite> kKeys = {
      {"START", SetInterval},
      {"INTERVALL", SetInterval},
      {"ABLAUFZEIT", StartAt},
      {"STOPP", [](T timer, V) { timer.Interval(0); }},
      {"EREIGNIS", [](T timer, V value) { timer.TimerEventName = std::string(TrimBlanks(value)); }},
      {"ENDLOS", [](T timer, V value) { timer.Continuous = CalcExpr(value) != 0; }},
      {"BEDINGUNG", [](T timer, V value) { timer.Condition = value; }},
  };
  return kKeys;
}

}  // namespace

std::string SubstTimerProps(CategoryQuery& query) {
  if (query.index.empty() && query.property == "LETZTERTIMER") return SysState().LastTimerName;
  const std::shared_ptr<clTimer>* found = gTimers().Find(TimerNameOf(query.index));
  if (!found) return {};
  const TimerKeyAnswer* answer = FindKey(TimerKeys(), query.property);
  return answer ? (*answer)(**found) : std::string();
}

void SetTimerProps(const SysVarName& name, std::string& value, std::string&) {
  const std::string& key = name.property;
  if (name.index.empty() && key == "STOPP") return DropAllTimers();
  // Writing any key makes the timer, a key it does not know too.
  clTimer& timer = FindOrMakeTimer(TimerNameOf(name.index));
  if (const TimerKeyWrite* write = FindKey(TimerWrites(), key)) (*write)(timer, value);
}

}  // namespace qz
