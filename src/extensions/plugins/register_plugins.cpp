#include "extensions/plugins/register_plugins.h"

#include <memory>
#include <utility>

#include "core/run/dispatch.h"
#include "core/views/view_registry.h"
#include "extensions/plugins/plugin_category.h"
#include "extensions/plugins/plugin_discovery.h"
#include "extensions/plugins/plugin_manager.h"
#include "services/extension_service.h"

namespace qz {
namespace {

// Runs an action on the manager when there is one whose plug-ins are found:
// a discovery left for later has nothing to start, stop or tell yet.
template <class Action>
void WithDiscoveredManager(Action action) {
  if (const std::shared_ptr<clPluginManager> manager = DiscoveredPluginManager()) action(*manager);
}

void ExecutePluginCommand(int command, const std::string& line) {
  const std::shared_ptr<clPluginManager> manager = PluginManager();
  if (manager) {
    manager->Execute(command, line);
  } else {
    clPluginManager().Execute(command, line);  // no plug-ins: the unknown-command box
  }
}

}  // namespace

void RegisterPlugins(std::function<void()> registerShipped) {
  Plugins().RegisterShipped = registerShipped ? std::move(registerShipped) : [] {};
  ExtensionService& service = Extensions();
  service.InitPlugins = StartPluginDiscovery;
  service.PluginsInitAll = [] {
    NotePendingPluginRun(true);
    WithDiscoveredManager([](clPluginManager& m) { m.InitAll(); });
  };
  service.PluginsStopAll = [] {
    NotePendingPluginRun(false);
    WithDiscoveredManager([](clPluginManager& m) { m.StopAll(); });
  };
  service.PluginsReset = [] {
    WithDiscoveredManager([](clPluginManager& m) { m.Reset(); });
    Plugins().gPluginManager.reset();
    Plugins().pending.reset();
  };
  service.PluginExists = [](int command) {
    const std::shared_ptr<clPluginManager> manager = PluginManager();
    return manager && manager->GetPlugin(command) != nullptr;
  };
  service.PluginExecute = ExecutePluginCommand;
  service.PluginDoSubst = [](const std::string& name, const std::string& args, bool query) {
    const std::shared_ptr<clPluginManager> manager = PluginManager();
    return manager ? manager->DoSubst(name, args, query) : std::string();
  };
  service.PluginSetSpecialVar = [](const std::string& name, const std::string& value) {
    const std::shared_ptr<clPluginManager> manager = PluginManager();
    return manager && manager->SetSpecialVar(name, value);
  };
  Views().SetCurrForm = [](ScriptView*) {
    WithDiscoveredManager([](clPluginManager& m) { m.SetCurrForm(); });
  };
  Dispatch().categories["PLUGIN"] = SubstPluginProps;
}

}  // namespace qz
