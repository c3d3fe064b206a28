// A timed wait leaves the run loop with LineExit::kReturn, so the loop returns
// without its end steps; the run is continued later by the wait's own timer. The
// timer's owner (PendingWait) may be destroyed inside the timer's own signal, so
// timers are always let go through deleteLater.
#include "commands/waits/waits.h"

#include <QDate>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "commands/inline/inline_commands.h"
#include "core/calls/label_calls.h"
#include "core/errors/error_report.h"
#include "core/errors/last_error.h"
#include "core/expressions/conditions.h"
#include "core/expressions/date_text.h"
#include "core/expressions/expression.h"
#include "core/run/program_end.h"
#include "core/run/run_loop.h"
#include "core/support/shared_helpers.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "platform/app/core_application.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/keyboard.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/system_service.h"
#include "services/window_service.h"

namespace qz {
namespace {

constexpr std::chrono::milliseconds kNoWaitSleep{1};
constexpr double kTickCountRange = 4294967296.0;  // the values of a 32-bit tick count

bool ModifiersMatch(int32_t mask) { return mask < 0 || GetModifierKeys() == mask; }

int16_t ModifierMask(const std::string& value) {
  const std::optional<int16_t> mask = RoundToInt16(CalcExpr(value));
  if (!mask) RaiseError(err::kOverflow);
  return *mask;
}

int VirtualKeyOf(const std::string& value) {
  return RoundToInt32(CalcExpr(value)).value_or(0) & 0xFF;
}

// A target tick count the script gave, read as the 32-bit count it was taken
// from: its distance from now in 32-bit arithmetic, placed on the 64-bit clock.
double TargetFromScriptTicks(double ticks) {
  const int64_t now = TickCount();
  const auto target32 =
      static_cast<uint32_t>(static_cast<int64_t>(std::fmod(ticks, kTickCountRange)));
  const auto distance = static_cast<int32_t>(target32 - static_cast<uint32_t>(now));
  return static_cast<double>(now + distance);
}

// C: the foreground window's title fits the pattern, or with L no window fits.
bool WindowTest(const std::string& value, bool absent) {
  if (absent) {
    bool next = false;
    return Windows().FindTargetWindow(value, next).empty();
  }
  return LikeMatch(UpperAnsi(System().GetForegroundTitle()), UpperAnsi(value));
}

// The result of a date or time test: met, not met, or no date (the whole test fails).
enum class DateTest { kMet, kNotMet, kInvalid };

// A date or time that is none: the script error box. Abort ends the run as in
// every error box and Ignore ends the wait, so a bad value never holds the
// program in a box that keeps coming back. Retry, and errors that show no box
// (taken silently or by the script's error label alone), test again at the next
// poll, which reports again while the value stays bad.
DateTest ReportBadDateOrTime(const std::string& message, const std::string& title) {
  const int16_t answer = ReportScriptError(message, title, 0, false);
  const bool boxAnswered = CurrentScript().ShowErrors && LastError().Answer != kErrorsSilent;
  if (!boxAnswered) return DateTest::kInvalid;
  if (answer == mb::kAnswerAbort) EndRunAborted();
  return answer == mb::kAnswerIgnore ? DateTest::kMet : DateTest::kInvalid;
}

DateTest DateReached(const std::string& value, bool keepWaiting) {
  const std::optional<DateTimeValue> date = ReadDateTime(value);
  if (!date) {
    return ReportBadDateOrTime("Ung\xFCltige Datumsangabe " + value, "Ung\xFCltige Daumsangabe");
  }
  const int64_t today = SerialDayZero().daysTo(QDate::currentDate());
  if (today >= date->days) return DateTest::kMet;
  if (keepWaiting) return DateTest::kNotMet;
  // A date that has not come, without R: the run stops, and the wait is over.
  Run().gStop = true;
  return DateTest::kMet;
}

DateTest TimeReached(const std::string& value) {
  const std::optional<DateTimeValue> time = ReadDateTime(value);
  if (!time) {
    return ReportBadDateOrTime("Ung\xFCltige Zeitangabe " + value, "Ung\xFCltige Zeitangabe");
  }
  const auto target = static_cast<float>(DayFraction(time->time));
  const auto now = static_cast<float>(DayFraction(QTime::currentTime()));
  return target <= now ? DateTest::kMet : DateTest::kNotMet;
}

void PumpWaitEvents() {
  if (!Run().gNoDoEvents) LetEventsThrough();
}

void BusyWait(const clScriptLine* copy) {
  const RunState& run = Run();
  do {
    std::this_thread::sleep_for(kWaitPoll);
    if (copy && CheckWaitCondition(*copy)) break;
    PumpWaitEvents();
  } while (!run.gStop);
}

// A test run from a timer tick: a failing test counts as not met.
bool TickTest(PendingWait& wait) {
  if (!wait.WaitCopy) return true;
  wait.testing = true;
  bool over = false;
  try {
    CurrentScriptSwitch scope(wait.context);
    over = CheckWaitCondition(*wait.WaitCopy);
  } catch (const std::exception&) {
    over = false;
  }
  wait.testing = false;
  return over;
}

std::unique_ptr<PendingWait> TakePending(const PendingWait* wait) {
  std::vector<std::unique_ptr<PendingWait>>& pending = Waits().pending;
  const auto found = std::find_if(pending.begin(), pending.end(),
                                  [wait](const auto& entry) { return entry.get() == wait; });
  if (found == pending.end()) return nullptr;
  std::unique_ptr<PendingWait> taken = std::move(*found);
  pending.erase(found);
  return taken;
}

// Continues the run after the wait line in the context the wait was armed in;
// the interrupted state (context, counter, routine flag) comes back afterwards,
// as the resumption may run nested inside another run's event processing.
void Resume(const PendingWait& wait) {
  RunState& run = Run();
  const int32_t interruptedLine = run.gCurLine;
  const int16_t interruptedInSub = run.gMainState.InSub;
  {
    CurrentScriptSwitch scope(wait.context);
    int32_t start = wait.WaitLine + 1;
    if (wait.WaitInSub) {
      RunSubAt(start, wait.openCalls);
    } else {
      run.gMainState.InSub = 0;
      run.gMainState.LoopFlag = wait.loopFlag;
      int16_t mode = runmode::kResume;
      RunScript(start, mode);
    }
  }
  run.gCurLine = interruptedLine;
  run.gMainState.InSub = interruptedInSub;
}

// A stopped run never clears its stop: the wait can never be over. A waiting
// main flow ends the program as its loop would have after the stop; a waiting
// routine is dropped.
void EndStoppedWait(const PendingWait& wait) {
  const std::unique_ptr<PendingWait> taken = TakePending(&wait);
  if (taken && !taken->WaitInSub && Run().gMainState.Mode != 0) {
    QuitProgram(quitmode::kLeftLoop);
  }
}

// The tick of a pending wait's timer.
void ContinueAfterWait(PendingWait& wait) {
  if (wait.testing) return;
  if (Run().gStop) {
    EndStoppedWait(wait);
    return;
  }
  if (!TickTest(wait)) return;
  const std::unique_ptr<PendingWait> taken = TakePending(&wait);
  if (!taken) return;
  taken->Timer1->stop();
  Resume(*taken);
}

void ArmTimedWait(std::unique_ptr<clScriptLine> copy, std::chrono::milliseconds interval) {
  RunState& run = Run();
  auto wait = std::make_unique<PendingWait>();
  wait->WaitLine = run.gCurLine;
  wait->WaitCopy = std::move(copy);
  wait->WaitInSub = run.gMainState.InSub != 0;
  // The routine returns to the flow it interrupted at once; its open calls wait
  // with it, so neither takes the other's return line.
  if (wait->WaitInSub) wait->openCalls = TakeOpenCalls();
  wait->context = SharedCurrentScript();
  wait->loopFlag = run.gMainState.LoopFlag;
  wait->serial = ++Waits().armed;
  Application();
  wait->Timer1 = std::make_unique<QTimer>();
  wait->Timer1->setInterval(interval);
  PendingWait* armed = wait.get();
  QObject::connect(wait->Timer1.get(), &QTimer::timeout, [armed] { ContinueAfterWait(*armed); });
  wait->Timer1->start();
  Waits().pending.push_back(std::move(wait));
  run.gMainState.InSub = 0;
  EndLineWith(LineExit::kReturn);
}

// E: in the main flow the run returns for good; in a routine the wait is refused.
// True when the line is done.
bool EndlessWait() {
  RunState& run = Run();
  if (run.gMainState.InSub == 0) {
    EndLineWith(LineExit::kReturn);
    return true;
  }
  MessageBox(
      "Endlos warten in Unterprogramm ung\xFCltig (\"Zur\xFC"
      "ck\" verwenden!)!",
      "Fehler!", mb::kIconError);
  run.gStop = true;
  return false;
}

}  // namespace

PendingWait::PendingWait() = default;

PendingWait::~PendingWait() {
  if (!Timer1) return;
  Timer1->stop();
  Timer1.release()->deleteLater();
}

WaitState& Waits() { return CurrentState<WaitState>(); }

int64_t TickCount() {
  const TickSource& source = Waits().ticks;
  if (source) return source();
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

int WaitCmd(clScriptLine& line) {
  std::unique_ptr<clScriptLine> copy;
  CloneScriptLine(line, copy, true);
  std::chrono::milliseconds interval = kWaitPoll;
  if (!line.OptionPresent("P") && line.OptionPresent("S")) {
    copy->SetOption("S",
                    FormatNumber(TargetFromScriptTicks(StrToNumber(line.GetOption("S", true)))));
  }
  if (line.OptionPresent("P")) {
    const std::string seconds = line.GetOption("P", true);
    const auto value = static_cast<float>(CalcExpr(seconds));
    if (value > 0) {
      const double deadline = static_cast<double>(TickCount()) + static_cast<double>(value) * 1000;
      copy->SetOption("S", FormatNumber(deadline));
    } else {
      copy.reset();
      std::this_thread::sleep_for(kNoWaitSleep);
      return 0;
    }
  } else if (line.OptionPresent("E")) {
    copy.reset();
    if (EndlessWait()) return 0;
  } else if (line.OptionPresent("K")) {
    CheckWaitCondition(*copy);  // forgets a key pressed before the wait
  } else if (line.OptionPresent("A")) {
    interval = kExpressionWaitPoll;
  }
  if (copy && CheckWaitCondition(*copy)) return 0;
  if (line.OptionPresent("B")) {
    BusyWait(copy.get());
  } else {
    ArmTimedWait(std::move(copy), interval);
  }
  return 0;
}

bool CheckWaitCondition(const clScriptLine& line) {
  if (Run().gStop) return false;
  int32_t modifierMask = 0;
  bool windowAbsent = false;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    if (name.empty()) continue;
    DateTest dateTest = DateTest::kNotMet;
    switch (name[0]) {
      case 'S':
        if (static_cast<double>(TickCount()) >= StrToNumber(value)) return true;
        break;
      case 'A':
        if (line.OptionPresent("X") ? CompareCondition(value) : CalcExpr(value) != 0) return true;
        break;
      case 'L':
        windowAbsent = true;
        break;
      case 'C':
        if (WindowTest(value, windowAbsent)) return true;
        break;
      case 'D':
        dateTest = DateReached(value, line.OptionPresent("R"));
        break;
      case 'T':
        dateTest = TimeReached(value);
        break;
      case 'Q':
        modifierMask = ModifierMask(value);
        break;
      case 'K':
        if (WasKeyPressed(VirtualKeyOf(value)) && ModifiersMatch(modifierMask)) return true;
        break;
      case 'Y': {
        int16_t modifiers = 0;
        if (ScanKeys(modifiers) != 0 && ModifiersMatch(modifierMask)) return true;
        break;
      }
      default:
        break;
    }
    if (dateTest == DateTest::kInvalid) return false;
    if (dateTest == DateTest::kMet) return true;
  }
  return false;
}

bool WaitPending() { return !Waits().pending.empty(); }

bool RoutineWaitPendingSince(uint64_t armedBefore) {
  const std::vector<std::unique_ptr<PendingWait>>& pending = Waits().pending;
  return std::any_of(pending.begin(), pending.end(), [armedBefore](const auto& wait) {
    return wait->WaitInSub && wait->serial > armedBefore;
  });
}

void DropPendingWaits() { Waits().pending.clear(); }

}  // namespace qz
