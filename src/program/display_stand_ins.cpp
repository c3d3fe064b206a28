#include "program/display_stand_ins.h"

#include <algorithm>
#include <array>
#include <functional>
#include <type_traits>
#include <utility>

#include "commands/keywords/desktop_queries.h"
#include "core/calls/label_calls.h"
#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "core/views/view_registry.h"
#include "core/writers/writer_table.h"
#include "extensions/dll_plugins/plugin_desktop_hooks.h"
#include "extensions/plugins/plugin_manager.h"
#include "platform/app/display_gate.h"
#include "platform/keyboard.h"
#include "platform/system_colors.h"
#include "platform/x11/recorded_input.h"
#include "services/media_service.h"
#include "services/system_service.h"
#include "services/window_service.h"
#include "system/folders/folder_watch.h"
#include "system/power.h"
#include "system/shortcuts/launcher_icon.h"
#include "sysvars/desktop_hooks.h"

namespace qz {
namespace {

constexpr std::array<int32_t, 18> kCommands = {2,  9,  14, 15, 20, 30, 36, 37, 38,
                                               39, 40, 41, 48, 49, 50, 52, 54, 56};
constexpr std::array<std::string_view, 11> kCategoryReaders = {
    "ACTIVEX",  "AUFNAHME", "BALLOON", "BILD",      "BILDSCHIRM", "CLIPBOARD",
    "DRAGDROP", "DRUCKER",  "FENSTER", "OLEOBJEKT", "SOUND",
};
constexpr std::array<std::string_view, 11> kWriterCategories = {
    "ACTIVEX", "AUFNAHME", "BALLOON",   "BILDSCHIRM", "CLIPBOARD", "DRAGDROP",
    "DRUCKER", "FENSTER",  "OLEOBJEKT", "SOUND",      "VIDEO",
};
constexpr std::array<std::string_view, 17> kWriterKeywords = {
    "AKTIVESFENSTER",
    "ANIMATIONSINTERVALL",
    "BILDSPEICHERN",
    "CLIPBOARD",
    "DATUM",
    "DDE",
    "DDENAME",
    "EXTERNEMELDUNG",
    "EXTERNEMELDUNGP",
    "MULTIMEDIA",
    "OLEOBJEKT",
    "SENDETASTEN",
    "SENDETASTENCODE",
    "TASKLEISTENBALLOON",
    "TONSPIELEN",
    "WINMESSAGE",
    "ZEIT",
};

// What a stand-in does when loading fails: nothing (the slot was empty before,
// as nearly every slot is), or what the slot did before.
struct NothingBefore {};

template <typename Where, typename Hook, typename Before>
struct StandIn;

// Found through `where` each time: the slot lives in the current runtime, and
// loading moves it. A stand-in with nothing before it is as small as `where`,
// so the slot holds it without a block of its own.
template <typename Where, typename Result, typename... Arguments, typename Before>
struct StandIn<Where, std::function<Result(Arguments...)>, Before> {
  using Hook = std::function<Result(Arguments...)>;
  Where where;
  [[no_unique_address]] Before without;  // kept when loading fails

  Result operator()(Arguments... arguments) const {
    // Loading replaces this very stand-in: what it needs is copied first.
    const Where whereCopy = where;
    const Before withoutCopy = without;
    if (NeedDisplayParts()) {
      const Hook loaded = whereCopy();
      if (loaded && !loaded.template target<StandIn>()) {
        return loaded(std::forward<Arguments>(arguments)...);
      }
    }
    if constexpr (std::is_same_v<Before, Hook>) {
      if (withoutCopy) return withoutCopy(std::forward<Arguments>(arguments)...);
    }
    return Result();
  }
};

// `where` returns the slot; it is called again after loading.
template <typename Where>
void LoadOnCall(Where where) {
  auto& slot = where();
  using Hook = std::remove_reference_t<decltype(slot)>;
  if (slot) {
    slot = StandIn<Where, Hook, Hook>{where, slot};
  } else {
    slot = StandIn<Where, Hook, NothingBefore>{where, {}};
  }
}

// A provider installed through a setter that hands back the previous one.
template <typename Provider>
struct ProviderStandIn;

template <typename Result, typename... Arguments>
struct ProviderStandIn<std::function<Result(Arguments...)>> {
  using Provider = std::function<Result(Arguments...)>;
  Provider (*set)(Provider);

  Result operator()(Arguments... arguments) const {
    const auto setCopy = set;
    if (NeedDisplayParts()) {
      const Provider loaded = setCopy(nullptr);
      setCopy(loaded);
      if (loaded && !loaded.template target<ProviderStandIn>()) {
        return loaded(std::forward<Arguments>(arguments)...);
      }
    }
    return Result();  // what an empty provider answers
  }
};

template <typename Provider>
void LoadOnCall(Provider (*set)(Provider)) {
  const Provider before = set(nullptr);
  set(before ? before : Provider(ProviderStandIn<Provider>{set}));
}

// Only the display's own: a slot nobody fills (a label, the end of a
// condition) is passed by nearly every script and must not load anything.
void StandInForCommands() {
  for (const int32_t number : kCommands) {
    const auto slot = static_cast<size_t>(number);
    if (slot >= Dispatch().commands.size() || Dispatch().commands[slot]) continue;
    LoadOnCall([slot]() -> CommandHandler& { return Dispatch().commands[slot]; });
  }
}

void StandInForCategories() {
  for (const std::string_view name : kCategoryReaders) {
    if (Dispatch().categories.contains(name)) continue;
    // The name stays in the table above, so the stand-in keeps only its view.
    LoadOnCall([name]() -> CategoryReader& { return Dispatch().categories[std::string(name)]; });
  }
}

template <size_t N>
size_t RowIn(const std::array<std::string_view, N>& rows, std::string_view name) {
  return static_cast<size_t>(std::find(rows.begin(), rows.end(), name) - rows.begin());
}

void StandInForWriters() {
  for (const std::string_view name : kWriterCategories) {
    const size_t row = RowIn(kCategoryRows, name);
    if (row == kCategoryRows.size() || SysVarWriters().categories[row]) continue;
    LoadOnCall([row]() -> SysVarWriter& { return SysVarWriters().categories[row]; });
  }
  for (const std::string_view name : kWriterKeywords) {
    const size_t row = RowIn(kKeywordRows, name);
    if (row == kKeywordRows.size() || SysVarWriters().keywords[row]) continue;
    LoadOnCall([row]() -> SysVarWriter& { return SysVarWriters().keywords[row]; });
  }
  if (!SysVarWriters().windowSetting)
    LoadOnCall([]() -> auto& { return SysVarWriters().windowSetting; });
  if (!SysVarWriters().element) LoadOnCall([]() -> auto& { return SysVarWriters().element; });
  if (!SysVarWriters().shape) LoadOnCall([]() -> auto& { return SysVarWriters().shape; });
}

void StandInForServices() {
  LoadOnCall([]() -> auto& { return Windows().DdeTopicName; });
  LoadOnCall([]() -> auto& { return Windows().LastDdeText; });
  LoadOnCall([]() -> auto& { return Windows().DrawProgress; });
  LoadOnCall([]() -> auto& { return Windows().FindTargetWindow; });
  LoadOnCall([]() -> auto& { return Windows().ReadWindowValue; });
  LoadOnCall([]() -> auto& { return Windows().ServicePicture; });
  LoadOnCall([]() -> auto& { return Windows().SetServicePicture; });
  LoadOnCall([]() -> auto& { return Windows().SetStatusLine; });
  LoadOnCall([]() -> auto& { return Windows().ShowStatusWindow; });
  LoadOnCall([]() -> auto& { return Windows().StatusProgress; });
  LoadOnCall([]() -> auto& { return System().GetForegroundTitle; });
  LoadOnCall([]() -> auto& { return System().GetForegroundWindow; });
  LoadOnCall([]() -> auto& { return System().GetOwnClipText; });
  LoadOnCall([]() -> auto& { return System().InstallClipboardViewer; });
  LoadOnCall([]() -> auto& { return System().InstallFont; });
  LoadOnCall([]() -> auto& { return System().IsOwnClipFormatAvailable; });
  LoadOnCall([]() -> auto& { return System().PrinterDialog; });
  LoadOnCall([]() -> auto& { return System().SelectPrinter; });
  LoadOnCall([]() -> auto& { return Media().GrabWebcamFrame; });
  LoadOnCall([]() -> auto& { return Media().LoadPictureByName; });
  LoadOnCall([]() -> auto& { return Media().PrepareMidi; });
  LoadOnCall([]() -> auto& { return Views().CreateView; });
  LoadOnCall([]() -> auto& { return Views().CursorPos; });
}

void StandInForDesktop() {
  LoadOnCall([]() -> auto& { return TheDesktopQueries().activeWindow; });
  LoadOnCall([]() -> auto& { return TheDesktopQueries().caret; });
  LoadOnCall([]() -> auto& { return TheDesktopQueries().clipboardHasText; });
  LoadOnCall([]() -> auto& { return TheDesktopQueries().clipboardText; });
  LoadOnCall([]() -> auto& { return TheDesktopQueries().screenFonts; });
  LoadOnCall([]() -> auto& { return SysVarDesktopHooks().readSystemKey; });
  LoadOnCall([]() -> auto& { return SysVarDesktopHooks().writeSystemKey; });
  LoadOnCall([]() -> auto& { return SysVarDesktopHooks().textWidthPixels; });
  LoadOnCall([]() -> auto& { return DllPluginDesktopHooks().windowId; });
  LoadOnCall([]() -> auto& { return DllPluginDesktopHooks().loadPicture; });
  LoadOnCall([]() -> auto& { return DllPluginDesktopHooks().repaintCurrentWindow; });
  LoadOnCall([]() -> auto& { return Plugins().hosts.CreateControlPlugin; });
  LoadOnCall([]() -> auto& { return Plugins().hosts.ControlDesignerImage; });
  LoadOnCall([]() -> auto& { return InputRecording().start; });
  LoadOnCall([]() -> auto& { return DirWatch().Deliver; });
  LoadOnCall([]() -> auto& { return PowerRequests().AskLogind; });
  LoadOnCall([]() -> auto& { return LauncherIcons().SaveIconPng; });
  LoadOnCall(&SetDesktopColorProvider);
  LoadOnCall(&SetKeyStateProvider);
  LoadOnCall(&SetKeyPressProvider);
}

// The display's parts watch for the power messages from a run's start when the
// script has the label that takes them; they are loaded for that run then, and
// their own start steps follow in the same round.
void LoadForLabelsWatchedFromTheStart() {
  Lifecycle().onPrepareRun.push_back([] {
    if (LabelExists("PowerMeldung")) NeedDisplayParts();
  });
}

}  // namespace

const DisplayEntryNames& DisplayOnlyEntries() {
  static const DisplayEntryNames names{kCommands, kCategoryReaders, kWriterCategories,
                                       kWriterKeywords};
  return names;
}

void InstallDisplayStandIns() {
  StandInForCommands();
  StandInForCategories();
  StandInForWriters();
  StandInForServices();
  StandInForDesktop();
  LoadForLabelsWatchedFromTheStart();
}

}  // namespace qz
