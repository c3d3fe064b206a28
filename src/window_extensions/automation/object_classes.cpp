#include "window_extensions/automation/object_classes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QWidget>
#include <cstdio>

#include "platform/libraries/owner_only.h"
#include "platform/text/text.h"
#include "quazor_objects.h"

namespace qz {
namespace {

bool OnlyOwnerMayChangeFile(const QFileInfo& info) {
  return OnlyOwnerMayChange(QFile::encodeName(info.absoluteFilePath()).toStdString());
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
  if (!folderInfo.isDir() || !OnlyOwnerMayChangeFile(folderInfo)) return 0;
  int added = 0;
  const QDir dir(folder);
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
    if (!QLibrary::isLibrary(file.fileName()) || !OnlyOwnerMayChangeFile(file)) continue;
    // The loader stays: unloading would take the factory's code away.
    QPluginLoader loader(file.absoluteFilePath());
    auto* factory = qobject_cast<QzObjectFactory*>(loader.instance());
    if (!factory) {
      const QString reason = loader.errorString();
      std::fprintf(stderr, "quazor: %s is no object plug-in: %s\n",
                   qUtf8Printable(file.absoluteFilePath()), qUtf8Printable(reason));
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
