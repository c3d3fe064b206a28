#include "extensions/extension_scripts/register_extension_scripts.h"

#include <memory>

#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "extensions/extension_scripts/extension_category.h"
#include "extensions/extension_scripts/xtension.h"
#include "model/script/script_context.h"
#include "model/script/script_line.h"
#include "services/extension_service.h"

namespace qz {
namespace {

// Runs an action on the extension manager when there is one; its result, or the
// given fallback without one.
template <class Result, class Action>
Result WithXtension(Result fallback, Action action) {
  if (const std::shared_ptr<clXtension> manager = XtensionManager()) return action(*manager);
  return fallback;
}

std::shared_ptr<clXtension> EnsureXtension() {
  std::shared_ptr<clXtension>& manager = XtensionManager();
  if (!manager) manager = std::make_shared<clXtension>();
  return manager;
}

}  // namespace

void RegisterExtensionScripts() {
  ExtensionService& service = Extensions();
  service.LoadExtensionScripts = [] {
    XtensionManager().reset();
    EnsureXtension()->LoadQZTs();
  };
  service.AddExtensionScript = [](std::string& fileName) { return EnsureXtension()->AddQZT(fileName); };
  service.ExtensionsInitialize = [](bool reset) { EnsureXtension()->Initialize(reset); };
  service.ExtensionsPrepareToRun = [] {
    WithXtension(0, [](clXtension& m) { m.PrepareToRun(); return 0; });
  };
  service.ExtensionsStopAll = [] { WithXtension(false, [](clXtension& m) { return m.StopAll(); }); };
  service.ExtensionExists = [](const std::string& name) {
    return WithXtension(false, [&](clXtension& m) { return m.Exists(name); });
  };
  service.ExtensionExecute = [](clScriptLine& line) {
    WithXtension(std::string(), [&](clXtension& m) { return m.Execute(line); });
  };
  service.ExtensionDoSubst = [](const std::string& category, const std::string& index,
                                const std::string& property, const std::string&, bool query) {
    if (query) return std::string();
    return WithXtension(std::string(),
                        [&](clXtension& m) { return m.DoSubst(category, index, property); });
  };
  service.ExtensionSetProp = [](const std::string& category, const std::string& index,
                                const std::string& property, const std::string& value) {
    return WithXtension(false,
                        [&](clXtension& m) { return m.SetProp(category, index, property, value); });
  };
  service.ParameterObject = [] {
    return WithXtension(static_cast<clVariablen*>(nullptr),
                        [](clXtension& m) { return &m.ParameterObject(); });
  };
  service.ExtensionPictureCatalog = [] {
    return WithXtension(static_cast<const clPropBag*>(nullptr), [](clXtension& m) {
      return static_cast<const clPropBag*>(m.QztContext().cPicCatalog.get());
    });
  };
  // The extensions' reset runs at program end while the run time still stands.
  Lifecycle().onEndProgram.push_back([] {
    const std::shared_ptr<clXtension> manager = std::move(XtensionManager());
    XtensionManager().reset();
    if (manager) manager->Dispose();
  });
  Dispatch().categories["QZTENSION"] = SubstExtensionProps;
}

}  // namespace qz
