#include "sysvars/system/process_category.h"

#include <signal.h>
#include <unistd.h>

#include <QDateTime>
#include <optional>

#include "core/expressions/date_text.h"
#include "core/expressions/expression.h"
#include "core/formats/value_format.h"
#include "platform/process/process_end.h"
#include "platform/text/number.h"
#include "system/processes/process_list.h"
#include "system/processes/process_priority.h"

namespace qz {
namespace {

const char* const kPriority = "PRIORIT\xC4T";

std::string GeneralDate(const QDateTime& moment) {
  return FormatNumberWith(SerialDateTime(moment), "General Date").value_or("");
}

// The end time of a process that has not ended: the zero of the classic file
// times (1 January 1601, UTC) in local time.
std::string NoEndTime() {
  const int offset = QDateTime::currentDateTime().offsetFromUtc();
  return GeneralDate(QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC).addSecs(offset));
}

std::string TimeOf(int32_t processId, std::string_view which) {
  const std::optional<ProcessTimes> times = GetProcessTimes(processId);
  if (!times) return {};
  if (which == "START") return GeneralDate(times->start);
  if (which == "ENDE") return NoEndTime();
  if (which == "KERNEL") return FormatNumber(times->kernelSeconds);
  if (which == "USER") return FormatNumber(times->userSeconds);
  return {};
}

// The process a search text selects: none (all zero) for an empty one, nothing
// when a search text finds none.
std::optional<ProcessEntry> Selected(const std::string& search) {
  if (search.empty()) return ProcessEntry{};
  ProcessEntry entry = FindProcess(search);
  if (entry.threadCount == 0) return std::nullopt;
  return entry;
}

}  // namespace

std::string SubstProcessProps(CategoryQuery& query) {
  const std::string& search = query.args;
  const std::optional<ProcessEntry> entry = Selected(search);
  if (!entry) return {};
  const std::string& property = query.property;
  if (property == "LISTE") return ListProcessIds(search);
  if (property == "EXE") return entry->exeFile;
  if (property == "USAGE") return std::to_string(entry->usageCount);
  if (property == "ID") return std::to_string(entry->processId);
  if (property == "PARENTID") return std::to_string(entry->parentProcessId);
  if (property == "THREADS") return std::to_string(entry->threadCount);
  if (property == kPriority) {
    return std::to_string(GetProcessPriority(0, search.empty() ? 0 : entry->basePriority));
  }
  if (property >= "ZEIT.A" && property <= "ZEIT.Z") {
    return TimeOf(entry->processId, std::string_view(property).substr(5));
  }
  return {};
}

void SetProcessProps(const SysVarName& name, std::string& value, std::string&) {
  const std::optional<ProcessEntry> entry = Selected(name.arguments);
  if (!entry) return;
  const std::optional<int32_t> number = RoundToInt32(CalcExpr(value));
  if (name.property == kPriority) {
    if (number) SetProcessPriority(*number, entry->processId);
  } else if (name.property == "BEENDEN" && entry->processId != 0) {
    if (entry->processId == getpid()) EndProcess(number.value_or(0));
    kill(entry->processId, SIGKILL);
  }
}

}  // namespace qz
