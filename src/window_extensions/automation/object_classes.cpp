#include "window_extensions/automation/object_classes.h"

#include <QCoreApplication>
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

void LoadProgramPlugins() {
  ObjectClasses& classes = Classes();
  if (classes.pluginsLoaded) return;
  classes.pluginsLoaded = true;
  if (!QCoreApplication::instance()) return;
  LoadObjectPlugins(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));
}

}  // namespace

std::string ProgIdKey(std::string_view progId) {
  std::string key = UpperAnsi(progId);
  const size_t dot = key.rfind('.');
  if (dot != std::string::npos && dot + 1 < key.size() &&
      key.find_first_not_of("0123456789", dot + 1) == std::string::npos) {
    key.resize(dot);
  }
  return key;
}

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
    // The library stays loaded: unloading would take the factory's code away.
    const QtPluginLoad load = LoadQtPluginFile(NativePath(file));
    auto* factory = qobject_cast<QzObjectFactory*>(load.instance);
    if (load.refused) {
      ReportRefusedCode(NativePath(file), load.problem);
      continue;
    }
    if (!factory) {
      const std::string reason =
          load.problem.empty() ? "it makes no QzObjectFactory" : load.problem;
      std::fprintf(stderr, "quazor: %s is no object plug-in: %s\n", NativePath(file).c_str(),
                   reason.c_str());
      continue;
    }
    RegisterObjectFactory(*factory, file.absoluteFilePath());
    ++added;
  }
  return added;
}

const ObjectClass* FindObjectClass(std::string_view progId) {
  LoadProgramPlugins();
  const ObjectClasses& classes = Classes();
  const auto found = classes.factories.find(ProgIdKey(progId));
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
