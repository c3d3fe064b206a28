#include "reader/resource_names.h"

#include <optional>

#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "reader/script_header.h"

namespace qz {
namespace {

constexpr std::string_view kExtensionScriptPrefix = "QZT_";
constexpr std::string_view kShippedPluginPrefix = "##PI";
constexpr std::string_view kDllPluginExtension = ".QZD";
// "##PI" and the three digits of the command number.
constexpr size_t kPluginFileNameStart = 7;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

int32_t WholeNumberOrZero(std::string_view text) {
  return RoundToInt32(LeadingNumber(text)).value_or(0);
}

}  // namespace

std::string ResourceFilePart(std::string_view name) {
  std::string filePart(name);
  std::string folder;
  SplitPath(filePart, folder);
  return filePart;
}

std::string ResourceExtension(std::string_view name) {
  const std::string filePart = ResourceFilePart(name);
  const size_t dot = filePart.rfind('.');
  return dot == std::string::npos ? std::string() : filePart.substr(dot + 1);
}

bool IsExtensionScriptResource(std::string_view name) {
  return StartsWithNoCase(ResourceFilePart(name), kExtensionScriptPrefix);
}

bool IsShippedPluginResource(std::string_view name) {
  return StartsWithNoCase(name, kShippedPluginPrefix);
}

bool IsDllPluginFile(std::string_view path) { return EndsWithNoCase(path, kDllPluginExtension); }

ShippedPluginName ParseShippedPluginName(std::string_view name) {
  ShippedPluginName plugin;
  if (!IsShippedPluginResource(name)) return plugin;
  plugin.commandNumber = WholeNumberOrZero(name.substr(kShippedPluginPrefix.size()));
  if (name.size() <= kPluginFileNameStart) return plugin;
  std::string_view fileName = name.substr(kPluginFileNameStart);
  if (const size_t mark = fileName.find('_'); mark != std::string_view::npos) {
    plugin.dayNumber = WholeNumberOrZero(fileName.substr(mark + 1));
    fileName = fileName.substr(0, mark);
  }
  plugin.fileName = ResourceFilePart(fileName);
  if (plugin.fileName == "." || plugin.fileName == "..") plugin.fileName.clear();
  return plugin;
}

}  // namespace qz
