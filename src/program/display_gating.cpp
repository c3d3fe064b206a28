#include "program/display_gating.h"

#include <tuple>
#include <utility>

#include "core/run/dispatch.h"
#include "core/views/view_registry.h"
#include "core/writers/writer_table.h"
#include "platform/app/display_gate.h"
#include "services/system_service.h"
#include "services/window_service.h"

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

// The map from before (nearly every entry) takes the few the registrations
// made, which win over an entry of the same name, and becomes the table again:
// no entry from before is copied.
template <typename Map>
void GateFilledMap(Map& entries, Map& before) {
  while (!entries.empty()) {
    auto made = entries.extract(entries.begin());
    made.mapped() = Gated(std::move(made.mapped()));
    auto placed = before.insert(std::move(made));
    if (!placed.inserted) placed.position->second = std::move(placed.node.mapped());
  }
  entries = std::move(before);
}

// The services of the display's parts that make a window or a dialog. Layers
// below the display call them on their own (the copy, the file search and the
// folder scan show the status window; a DLL plug-in's callback makes a script
// window), so such a call may be a script's first use of the display, before
// anything else has started it.
constexpr auto kWindowMakingServices = std::make_tuple(
    []() -> auto& { return Windows().ShowStatusWindow; },
    []() -> auto& { return Windows().SetStatusLine; },
    []() -> auto& { return Windows().DrawProgress; }, []() -> auto& { return Views().CreateView; },
    []() -> auto& { return System().PrinterDialog; });

auto TakeWindowMakingServices() {
  return std::apply([](auto... slot) { return std::make_tuple(std::exchange(slot(), {})...); },
                    kWindowMakingServices);
}

template <typename Taken, size_t... Index>
void GateWindowMakingServices(Taken& before, std::index_sequence<Index...>) {
  (GateFilled(std::get<Index>(kWindowMakingServices)(), std::get<Index>(before)), ...);
}

template <typename Taken>
void GateWindowMakingServices(Taken& before) {
  GateWindowMakingServices(before, std::make_index_sequence<std::tuple_size_v<Taken>>{});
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
  auto servicesBefore = TakeWindowMakingServices();
  registrations();
  GateFilled(dispatch.commands, commands);
  GateFilledMap(dispatch.categories, categories);
  GateFilled(writers.categories, writersBefore.categories);
  GateFilled(writers.keywords, writersBefore.keywords);
  GateFilled(writers.windowSetting, writersBefore.windowSetting);
  GateFilled(writers.element, writersBefore.element);
  GateFilled(writers.shape, writersBefore.shape);
  GateWindowMakingServices(servicesBefore);
}

}  // namespace qz
