#include "platform/libraries/qt_plugin_file.h"

#include <dlfcn.h>

#include <QtPlugin>

#include "platform/libraries/owner_only.h"

namespace qz {
namespace {

// The Qt version the plug-in was built with: its metadata header says.
std::string VersionProblem(void* handle) {
  using Query = QPluginMetaData (*)();
  const auto query = reinterpret_cast<Query>(::dlsym(handle, "qt_plugin_query_metadata_v2"));
  if (!query) return "it is no Qt 6 plug-in";
  const QPluginMetaData metaData = query();
  if (!metaData.data || metaData.size < sizeof(QPluginMetaData::Header)) {
    return "its plug-in metadata is missing";
  }
  const auto* header = static_cast<const QPluginMetaData::Header*>(metaData.data);
  if (header->qt_major_version != QT_VERSION_MAJOR || header->qt_minor_version > QT_VERSION_MINOR) {
    return "it was built for Qt " + std::to_string(header->qt_major_version) + "." +
           std::to_string(header->qt_minor_version) + ", the program runs Qt " QT_VERSION_STR;
  }
  return {};
}

}  // namespace

QtPluginLoad LoadQtPluginFile(const std::string& nativePath) {
  QtPluginLoad load;
  CodeFile code = OpenCodeFile(nativePath);
  if (!code.refusal.empty()) {
    load.refused = true;
    load.problem = code.refusal;
    return load;
  }
  void* handle = LoadCheckedLibrary(code.fd, RTLD_NOW | RTLD_LOCAL, load.problem);
  if (!handle) return load;
  // Loaded for good: its descriptor keeps its name.
  static_cast<void>(code.fd.Release());
  load.problem = VersionProblem(handle);
  if (!load.problem.empty()) return load;
  using Instance = QObject* (*)();
  const auto instance = reinterpret_cast<Instance>(::dlsym(handle, "qt_plugin_instance"));
  load.instance = instance ? instance() : nullptr;
  if (!load.instance) load.problem = "it makes no plug-in object";
  return load;
}

}  // namespace qz
