#pragma once
// A Qt plug-in (a library built with Q_PLUGIN_METADATA) loaded from the very
// file that passed the rule of owner_only.h, rather than by name through
// QPluginLoader, which would open the path again after the check.
#include <QObject>
#include <string>

namespace qz {

struct QtPluginLoad {
  QObject* instance = nullptr;  // the plug-in's root object; it stays loaded
  bool refused = false;         // the rule refused the file (problem says why)
  std::string problem;
};

// Loads the plug-in file at a native path and makes its root object; a plug-in
// built for another major Qt version, or a newer minor one, is not used.
QtPluginLoad LoadQtPluginFile(const std::string& nativePath);

}  // namespace qz
