#include "reader/shipped_plugins.h"

#include <unistd.h>

#include <cstdio>
#include <optional>

#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "reader/resource_files.h"
#include "reader/resource_names.h"

namespace qz {
namespace {

// The control is left out; the box of missing components names its commands
// when the script uses them, and this line tells why.
void SkipPluginControl(const std::string& name, const std::string& copy) {
  const ShippedPluginName plugin = ParseShippedPluginName(name);
  std::fprintf(stderr,
               "quazor: PlugIn-Steuerelement '%s' (Befehl %d) nicht installiert: "
               "COM-Steuerelemente gibt es unter Linux nicht\n",
               AnsiToUtf8(plugin.fileName).c_str(), static_cast<int>(plugin.commandNumber));
  if (const std::optional<std::string> nativeCopy = MapPath(copy)) unlink(nativeCopy->c_str());
}

}  // namespace

void InstallEmbeddedPlugins(const std::vector<std::string>& resourceNames,
                            std::vector<std::string>& shippedDllPlugins) {
  for (const std::string& name : resourceNames) {
    if (!IsShippedPluginResource(name)) continue;
    const std::string copy = GetResourcePath(name);
    // A name that was never extracted maps to itself, which is no copy of ours.
    if (copy == name) continue;
    if (IsDllPluginFile(copy)) {
      shippedDllPlugins.push_back(copy);
      continue;
    }
    SkipPluginControl(name, copy);
  }
}

}  // namespace qz
