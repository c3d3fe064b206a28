#include "program/display_gating.h"

#include <utility>

#include "core/run/dispatch.h"
#include "core/writers/writer_table.h"
#include "platform/app/display_gate.h"

namespace qz {
namespace {

template <typename Result, typename... Arguments>
std::function<Result(Arguments...)> Gated(std::function<Result(Arguments...)> entry) {
  return [entry = std::move(entry)](Arguments... arguments) -> Result {
    NeedDisplay();
    return entry(std::forward<Arguments>(arguments)...);
  };
}

// Gates an entry that the registrations filled and puts back one they left alone.
template <typename Entry>
void GateFilled(Entry& entry, Entry& before) {
  if (entry) {
    entry = Gated(std::move(entry));
  } else {
    entry = std::move(before);
  }
}

template <typename Entry, size_t Count>
void GateFilled(std::array<Entry, Count>& entries, std::array<Entry, Count>& before) {
  for (size_t index = 0; index < Count; ++index) GateFilled(entries[index], before[index]);
}

template <typename Map>
void GateFilledMap(Map& entries, Map& before) {
  for (auto& [name, entry] : entries) entry = Gated(std::move(entry));
  for (auto& [name, entry] : before) entries.try_emplace(name, std::move(entry));
}

}  // namespace

void RegisterDisplayParts(const std::function<void()>& registrations) {
  DispatchTables& dispatch = Dispatch();
  SysVarWriterTable& writers = SysVarWriters();
  // The tables are emptied while the registrations run, so that whatever is in
  // them afterwards is theirs.
  auto commands = std::exchange(dispatch.commands, {});
  auto categories = std::exchange(dispatch.categories, {});
  SysVarWriterTable writersBefore = std::exchange(writers, {});
  registrations();
  GateFilled(dispatch.commands, commands);
  GateFilledMap(dispatch.categories, categories);
  GateFilled(writers.categories, writersBefore.categories);
  GateFilled(writers.keywords, writersBefore.keywords);
  GateFilled(writers.windowSetting, writersBefore.windowSetting);
  GateFilled(writers.element, writersBefore.element);
  GateFilled(writers.shape, writersBefore.shape);
}

}  // namespace qz
