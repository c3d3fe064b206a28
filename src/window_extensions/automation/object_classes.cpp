#include "window_extensions/automation/object_classes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>
#include <cstdio>

#include "platform/libraries/owner_only.h"
#include "platform/libraries/qt_plugin_file.h"
#include "platform/text/text.h"
#include "quazor_objects.h"

namespace qz {
namespace {

std::string NativePath(const QFileInfo& info) {
  return QFile::encodeName(info.absoluteFilePath()).toStdString();
}

// Loads a plug-in library through the checks of owner_only.h; its factory, or
// nullptr (said on stderr: a refused file with its reason, or a library that
// makes no factory).
QzObjectFactory* LoadObjectPlugin(const QFileInfo& file) {
  // The library stays loaded: unloading would take the factory's code away.
  const QtPluginLoad load = LoadQtPluginFile(NativePath(file));
  if (load.refused) {
    ReportRefusedCode(NativePath(file), load.problem);
    return nullptr;
  }
  auto* factory = qobject_cast<QzObjectFactory*>(load.instance);
  if (!factory) {
    const std::string reason = load.problem.empty() ? "it makes no QzObjectFactory" : load.problem;
    std::fprintf(stderr, "quazor: %s is no object plug-in: %s\n", NativePath(file).c_str(),
                 reason.c_str());
  }
  return factory;
}

// Loads the library that the program's catalog names for a ProgID, once, and
// gives its factory the ProgIDs the catalog gives the library.
void LoadCataloguedClass(const std::string& key) {
  const PluginCatalog& catalog = ProgramPluginCatalog();
  const auto found = catalog.classes.find(key);
  if (found == catalog.classes.end()) return;
  const std::string& library = found->second.library;
  ObjectClasses& classes = Classes();
  if (!classes.loadedLibraries.insert(library).second) return;
  const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(library)));
  QzObjectFactory* factory = LoadObjectPlugin(file);
  if (!factory) return;
  for (const auto& [classKey, offered] : catalog.classes) {
    if (offered.library != library) continue;
    classes.factories.try_emplace(
        classKey, ObjectClass{factory, AnsiToQString(offered.progId), file.absoluteFilePath()});
  }
}

}  // namespace

void RegisterObjectFactory(QzObjectFactory& factory, const QString& library) {
  ObjectClasses& classes = Classes();
  for (const QString& progId : factory.progIds()) {
    classes.factories.try_emplace(ProgIdKey(QStringToAnsi(progId)),
                                  ObjectClass{&factory, progId, library});
  }
}

int LoadObjectPlugins(const QString& folder) {
  const QFileInfo folderInfo(folder);
  // Each file is checked with its folder (owner_only.h).
  if (!folderInfo.isDir()) return 0;
  int added = 0;
  const QDir dir(folder);
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::System, QDir::Name)) {
    if (!QLibrary::isLibrary(file.fileName())) continue;
    QzObjectFactory* factory = LoadObjectPlugin(file);
    if (!factory) continue;
    RegisterObjectFactory(*factory, file.absoluteFilePath());
    ++added;
  }
  return added;
}

const ObjectClass* FindObjectClass(std::string_view progId) {
  const std::string key = ProgIdKey(progId);
  const ObjectClasses& classes = Classes();
  if (!classes.factories.contains(key)) LoadCataloguedClass(key);
  const auto found = classes.factories.find(key);
  return found == classes.factories.end() ? nullptr : &found->second;
}

QObject* CreateObjectByProgId(const std::string& progId, QWidget* parent) {
  const ObjectClass* found = FindObjectClass(progId);
  return found ? found->factory->create(found->progId, parent) : nullptr;
}

void PublishRunningObject(const std::string& progId, QObject* object) {
  ObjectClasses& classes = Classes();
  if (object) {
    classes.running[ProgIdKey(progId)] = object;
  } else {
    classes.running.erase(ProgIdKey(progId));
  }
}

QObject* RunningObject(const std::string& progId) {
  const ObjectClasses& classes = Classes();
  const auto found = classes.running.find(ProgIdKey(progId));
  return found == classes.running.end() ? nullptr : found->second.data();
}

}  // namespace qz
