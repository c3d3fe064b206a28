#include "extensions/plugins/plugin_manager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/expressions/expression.h"
#include "core/run/run_preparation.h"
#include "core/views/view_registry.h"
#include "extensions/plugins/declared_control_plugin.h"
#include "extensions/plugins/plugin_discovery.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

// Positions up to this number select by registration order, larger numbers by
// command number.
constexpr int32_t kLastPluginPosition = 50;

// A call into a plug-in: nothing it raises goes further; a failure gives the
// fallback.
template <class Result, class Call>
Result GuardedPluginCall(Result fallback, Call call) {
  PluginCallScope scope;
  try {
    return call();
  } catch (...) {
    return fallback;
  }
}

template <class Call>
void GuardedPluginAction(Call call) {
  PluginCallScope scope;
  try {
    call();
  } catch (...) {
  }
}

std::string KeywordOf(IQzPlugin1& plugin) {
  return GuardedPluginCall(std::string(), [&] {
    PluginParas paras;
    plugin.ComParas(paras);
    return paras.Keyword;
  });
}

bool AnswersFor(IQzPlugin1& plugin, const std::string& category) {
  const std::string own = GuardedPluginCall(std::string(), [&] { return plugin.VarCategory(); });
  return !own.empty() && UpperChar(own.front()) == category.front();
}

// The box for a command number no plug-in has; Cancel stops the run.
void ReportUnknownCommand(int32_t number) {
  const std::string text = "Die Anweisung '" + std::to_string(number) + "' in Zeile " +
                           std::to_string(Run().gCurLine) +
                           " ist unbekannt!\r\n"
                           "Vermutlich handelt es sich dabei um ein nicht installiertes PlugIn.\r\n"
                           "Bitte wenden Sie sich an den Programmhersteller.";
  const int answer = MessageBox(text, "Ung\xFCltige Anweisung",
                                mb::kOkCancel | mb::kIconError | mb::kDefaultButton2);
  if (answer == mb::kAnswerCancel) Run().gStop = true;
}

std::optional<int32_t> PluginNumberText(const std::string& text) {
  if (StrToNumber(text) == 0) return std::nullopt;
  const std::optional<double> value = TryCalcExpr(text);
  if (!value) return std::nullopt;
  return RoundToInt32(*value);
}

}  // namespace

PluginState& Plugins() { return CurrentState<PluginState>(); }

PluginCallScope::PluginCallScope() { ++Plugins().callDepth; }

PluginCallScope::~PluginCallScope() { --Plugins().callDepth; }

std::shared_ptr<clPluginManager> PluginManager() {
  DiscoverPendingPlugins();
  return Plugins().gPluginManager;
}

std::shared_ptr<clPluginManager> DiscoveredPluginManager() { return Plugins().gPluginManager; }

bool PluginCallActive() { return Plugins().callDepth > 0; }

void PassCurrentForm(IQzPlugin1& plugin) {
  ViewState& views = Views();
  std::shared_ptr<ScriptView> form = views.gCurrentView;
  GuardedPluginAction([&] { plugin.SetCurrentForm(form); });
  if (!form || form == views.gCurrentView) return;
  if (std::find(views.gViews.begin(), views.gViews.end(), form) != views.gViews.end()) {
    views.gCurrentView = std::move(form);
  }
}

std::string GetVarCategoryPrefix(const std::string& reference) {
  const size_t dot = reference.find('.');
  if (dot == std::string::npos) return {};
  std::string prefix = reference.substr(0, dot);
  prefix = prefix.substr(0, prefix.find('('));
  return UpperAnsi(prefix);
}

bool clPluginManager::RegisterPlugin(const std::shared_ptr<IQzPlugin1>& plugin, int16_t& lastCmd) {
  if (Locked || !plugin) return false;
  const int16_t number = GuardedPluginCall(int16_t{0}, [&] { return plugin->CmdNumber(); });
  if (number == 0) return false;
  lastCmd = std::max(lastCmd, number);
  int16_t& highest = Preparation().gPluginCmdMax;
  highest = std::max(highest, number);
  if (GetPlugin(number)) return false;
  plugins_.push_back({number, plugin});
  if (std::string server = ControlServerFile(number); !server.empty()) {
    files_[number] = std::move(server);
  }
  return true;
}

void clPluginManager::RecordFile(int32_t number, const std::string& file) { files_[number] = file; }

void clPluginManager::RecordControl(int32_t number, const std::string& library) {
  controls_.insert(number);
  if (PIFilename(number).empty()) RecordFile(number, library);
}

bool clPluginManager::RemovePI(int32_t number) {
  std::erase_if(plugins_, [number](const Entry& entry) { return entry.number == number; });
  return false;
}

std::string clPluginManager::PIFilename(int32_t number) const {
  const auto found = files_.find(number);
  return found == files_.end() ? std::string() : found->second;
}

std::string clPluginManager::PIListe() const {
  std::string list;
  for (const Entry& entry : Snapshot()) {
    if (!list.empty()) list += "\r\n";
    list += KeywordOf(*entry.plugin);
  }
  return list;
}

PluginInfo clPluginManager::GetPlugInInfo(int32_t index) const {
  if (index < 1 || index > PlugInCount()) RaiseError(err::kSubscript);
  const Entry entry = plugins_[static_cast<size_t>(index - 1)];
  PluginParas paras;
  GuardedPluginAction([&] { entry.plugin->ComParas(paras); });
  const float version = GuardedPluginCall(0.0f, [&] { return entry.plugin->Version(); });
  return {paras.Keyword, FormatSingle(version), paras.Comment, entry.number};
}

PluginInfo clPluginManager::GetPlugInInfoCmd(int32_t number) const {
  for (int32_t index = 1; index <= PlugInCount(); ++index) {
    if (plugins_[static_cast<size_t>(index - 1)].number == number) return GetPlugInInfo(index);
  }
  return {};
}

std::shared_ptr<IQzPlugin1> clPluginManager::GetPlugin(int32_t number) const {
  for (const Entry& entry : plugins_) {
    if (entry.number == number) return entry.plugin;
  }
  return nullptr;
}

std::shared_ptr<IQzPlugin1> clPluginManager::GetPluginEx(const std::string& text) const {
  const std::optional<int32_t> number = PluginNumberText(text);
  if (!number) {
    if (StrToNumber(text) != 0) return nullptr;  // a number that is no whole 32-bit value
    for (const Entry& entry : Snapshot()) {
      if (EqualsNoCase(KeywordOf(*entry.plugin), text)) return entry.plugin;
    }
    return nullptr;
  }
  if (*number > kLastPluginPosition) return GetPlugin(*number);
  if (*number < 1 || *number > PlugInCount()) return nullptr;
  return plugins_[static_cast<size_t>(*number - 1)].plugin;
}

bool clPluginManager::Execute(int32_t number, const std::string& para) {
  const std::shared_ptr<IQzPlugin1> plugin = GetPlugin(number);
  if (!plugin) {
    ReportUnknownCommand(number);
    return false;
  }
  PassCurrentForm(*plugin);
  return GuardedPluginCall(false, [&] { return plugin->Execute(para); });
}

void clPluginManager::InitAll() {
  for (const Entry& entry : Snapshot()) {
    GuardedPluginAction([&] { entry.plugin->Init(); });
  }
}

void clPluginManager::StopAll() {
  for (const Entry& entry : Snapshot()) {
    std::shared_ptr<ScriptView> none;
    GuardedPluginAction([&] { entry.plugin->SetCurrentForm(none); });
    GuardedPluginAction([&] { entry.plugin->DoStop(); });
  }
}

void clPluginManager::Reset() {
  StopAll();
  plugins_.clear();
  const std::set<int32_t> controls = std::exchange(controls_, {});
  const auto& end = Plugins().hosts.EndControlPlugin;
  if (!end) return;
  for (const int32_t number : controls) {
    if (number > 0 && number <= INT16_MAX) {
      GuardedPluginAction([&] { end(static_cast<int16_t>(number)); });
    }
  }
}

void clPluginManager::SetCurrForm() {
  for (const Entry& entry : Snapshot()) PassCurrentForm(*entry.plugin);
}

std::string clPluginManager::DoSubst(const std::string& reference, const std::string& args,
                                     bool noUi) {
  const std::string category = GetVarCategoryPrefix(reference);
  if (!AnyAnswersFor(category)) return {};
  for (const Entry& entry : Snapshot()) {
    if (!AnswersFor(*entry.plugin, category)) continue;
    PassCurrentForm(*entry.plugin);
    std::string value = GuardedPluginCall(
        std::string(), [&] { return entry.plugin->DoSubst(reference, args, noUi); });
    if (!value.empty()) return value;
  }
  return {};
}

bool clPluginManager::SetSpecialVar(const std::string& name, const std::string& value) {
  const std::string category = GetVarCategoryPrefix(name);
  if (!AnyAnswersFor(category)) return false;
  for (const Entry& entry : Snapshot()) {
    if (!AnswersFor(*entry.plugin, category)) continue;
    PassCurrentForm(*entry.plugin);
    if (GuardedPluginCall(false, [&] { return entry.plugin->SetSpecialVar(name, value); })) {
      return true;
    }
  }
  return false;
}

bool clPluginManager::AnyAnswersFor(const std::string& category) const {
  if (category.empty()) return false;
  // Most references of unknown categories concern no plug-in: they are answered
  // without copying the list.
  for (const Entry& entry : plugins_) {
    if (AnswersFor(*entry.plugin, category)) return true;
  }
  return false;
}

bool clPluginManager::GetDesignerImage(int32_t number) {
  if (CmdType(number) == 2) {
    const std::shared_ptr<IQzPlugin1> plugin = GetPlugin(number);
    if (!plugin) return false;
    const std::string icon = GuardedPluginCall(std::string(), [&] {
      return plugin->DoSubst(plugin->VarCategory() + ".DesignerIcon", "", true);
    });
    return StrToNumber(icon) != 0;
  }
  const auto& load = Plugins().hosts.ControlDesignerImage;
  if (!load || number < 0 || number > INT16_MAX) return false;
  // The picture is the hosted control's: a declared control is made first.
  if (const std::shared_ptr<IQzPlugin1> plugin = GetPlugin(number)) {
    GuardedPluginAction([&] { MakeIfDeclared(*plugin); });
  }
  return GuardedPluginCall(false, [&] { return load(static_cast<int16_t>(number)); });
}

int16_t clPluginManager::CmdType(int32_t number) const {
  if (number <= kLastBuiltinCommand) return 0;
  if (number > Preparation().gPluginCmdMax) return -1;
  if (controls_.contains(number)) return 1;
  const std::string file = PIFilename(number);
  const std::string kind = UpperAnsi(file.size() >= 4 ? file.substr(file.size() - 4) : file);
  return kind == ".DLL" || kind == ".OCX" || kind.empty() ? 1 : 2;
}

}  // namespace qz
