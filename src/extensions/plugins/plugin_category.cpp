#include "extensions/plugins/plugin_category.h"

#include <QDateTime>
#include <QFileInfo>
#include <cmath>
#include <optional>

#include "core/expressions/date_text.h"
#include "core/run/run_preparation.h"
#include "core/support/shared_helpers.h"
#include "extensions/plugins/plugin_manager.h"
#include "platform/files/paths.h"
#include "platform/text/key_table.h"
#include "platform/text/number.h"

namespace qz {
namespace {

constexpr float kVersionScale = 1000000.0f;
constexpr float kLongVersionScale = 10000.0f;

// The extension reader's answer for a reference that names no plug-in.
std::string AskExtensionReader(CategoryQuery& query) {
  const auto& readers = Dispatch().categories;
  const auto found = readers.find(std::string_view("QZTENSION"));
  if (found == readers.end() || !found->second) return {};
  return found->second(query);
}

std::string ReinitialisePlugins(const CategoryQuery& query) {
  if (query.query) return {};
  const std::shared_ptr<clPluginManager> current = PluginManager();
  if (PluginCallActive()) return std::to_string(current ? current->PlugInCount() : 0);
  if (current) current->Reset();
  InitPlugins();
  Plugins().RegisterShipped();
  const std::shared_ptr<clPluginManager> renewed = PluginManager();
  return std::to_string(renewed ? renewed->PlugInCount() : 0);
}

// The short date of a file's last change; "" when it cannot be read.
std::string PluginFileDate(const std::string& scriptPath) {
  if (scriptPath.empty()) return {};
  const std::optional<std::string> native = MapPath(scriptPath);
  if (!native) return {};
  const QFileInfo info(QString::fromStdString(*native));
  if (!info.exists()) return {};
  return ShortDateText(info.lastModified().date());
}

std::string PluginComParas(IQzPlugin1& plugin, bool name) {
  PluginParas paras;
  plugin.ComParas(paras);
  return name ? paras.Keyword : paras.Comment;
}

std::string PluginHelpFile(IQzPlugin1& plugin) {
  std::string helpFile;
  int32_t helpId = 0;
  plugin.GetHelp(helpFile, helpId);
  return helpFile;
}

// The plug-in is asked its command number first, whatever the key.
using PluginKeyAnswer = std::string (*)(clPluginManager& manager, IQzPlugin1& plugin,
                                        int32_t number);

const KeyTable<PluginKeyAnswer>& PluginKeys() {
  using M = clPluginManager&;
  using P = IQzPlugin1&;
  using N = int32_t;
  static const KeyTable<PluginKeyAnswer> kKeys = {
      {"NAME", [](M, P plugin, N) { return PluginComParas(plugin, true); }},
      {"BESCHREIBUNG", [](M, P plugin, N) { return PluginComParas(plugin, false); }},
      {"NUMMER", [](M, P, N number) { return std::to_string(number); }},
      {"DATEI", [](M manager, P, N number) { return manager.PIFilename(number); }},
      {"DATUM", [](M manager, P, N number) { return PluginFileDate(manager.PIFilename(number)); }},
      {"HILFEDATEI", [](M, P plugin, N) { return PluginHelpFile(plugin); }},
      {"DESIGNBAR",
       [](M manager, P, N number) -> std::string {
         return manager.GetDesignerImage(number) ? "1" : "0";
       }},
      {"VERSION", [](M, P plugin, N) { return VersionFromSingle(plugin.Version()); }},
      {"VERSIONL",
       [](M, P plugin, N) { return FormatSingle(plugin.Version() * kLongVersionScale); }},
      {"DA", [](M, P, N) -> std::string { return "1"; }},
      {"INSTALLIERT", [](M, P, N) -> std::string { return "1"; }},
  };
  return kKeys;
}

std::string PluginKey(clPluginManager& manager, IQzPlugin1& plugin, const std::string& key) {
  const int32_t number = plugin.CmdNumber();
  const PluginKeyAnswer* answer = FindKey(PluginKeys(), key);
  return answer ? (*answer)(manager, plugin, number) : std::string();
}

}  // namespace

std::string VersionFromSingle(float version) {
  const float scaled = version * kVersionScale;
  const std::optional<int32_t> whole = RoundToInt32(scaled);
  if (!whole) return {};
  return VersionToText(*whole);
}

std::string SubstPluginProps(CategoryQuery& query) {
  const std::string& key = query.property;
  const std::shared_ptr<clPluginManager> manager = PluginManager();
  if (key == "ANZAHL") return std::to_string(manager ? manager->PlugInCount() : 0);
  if (key == "LISTE") return manager ? manager->PIListe() : std::string();
  if (key == "INITIALISIERUNG") return ReinitialisePlugins(query);
  const std::shared_ptr<IQzPlugin1> plugin = manager ? manager->GetPluginEx(query.index) : nullptr;
  if (!plugin) return AskExtensionReader(query);
  try {
    PluginCallScope call;
    return PluginKey(*manager, *plugin, key);
  } catch (...) {
    return {};  // a failing plug-in gives the reference no value
  }
}

}  // namespace qz
