#pragma once
// The classes of automation objects by ProgID. Linux has no system-wide table of
// such classes, so the run time knows only what its own plug-ins make: the Qt
// plug-ins (sdk/quazor_objects.h) in the folder "plugins" beside the program,
// each loaded on the first request for a ProgID its metadata names
// (extensions/plugins/object_plugin_catalog.h). A ProgID matches without regard to case, with or
// without a trailing version number ("Firma.Objekt" finds "Firma.Objekt.1").
//
// Objects of the run time itself can be published under a ProgID; binding to a
// running instance ("GET!") finds only these.
#include <QObject>
#include <QPointer>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "extensions/plugins/object_plugin_catalog.h"
#include "platform/runtime.h"

class QWidget;
class QzObjectFactory;

namespace qz {

// A factory, the ProgID as it names it and the library it came from ("" for a
// factory of the run time itself).
struct ObjectClass {
  QzObjectFactory* factory = nullptr;
  QString progId;
  QString library;
};

struct ObjectClasses {
  std::unordered_set<std::string> loadedLibraries;             // loaded or tried, by native path
  std::unordered_map<std::string, ObjectClass> factories;      // key: ProgIdKey
  std::unordered_map<std::string, QPointer<QObject>> running;  // key: ProgIdKey
};

inline ObjectClasses& Classes() { return CurrentState<ObjectClasses>(); }

// Adds the ProgIDs of a factory; an earlier factory keeps a ProgID it has.
void RegisterObjectFactory(QzObjectFactory& factory, const QString& library = {});
// Loads the object plug-ins of a folder (regular files that only their owner
// may change, in a folder that only its owner may change) and returns how many
// factories it added.
int LoadObjectPlugins(const QString& folder);
// The class of a ProgID; a class the program's plug-ins offer is loaded with
// its library first. nullptr when no factory offers it.
const ObjectClass* FindObjectClass(std::string_view progId);
// A new object of the ProgID; nullptr when no class has it or its factory fails.
// The caller owns an object made without parent.
QObject* CreateObjectByProgId(const std::string& progId, QWidget* parent);

// Publishes an object of the run time under a ProgID (nullptr withdraws it).
void PublishRunningObject(const std::string& progId, QObject* object);
QObject* RunningObject(const std::string& progId);

}  // namespace qz
