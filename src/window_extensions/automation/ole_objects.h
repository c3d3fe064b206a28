#pragma once
// The OLEOBJEKT category: automation objects that a script creates by ProgID
// (or binds to an object the run time publishes, "GET!") and keeps under a name,
// process-wide, until it assigns "" to the name or a run starts or the program
// ends. Assigning to a member path calls or sets the last member; reading one
// calls or reads it.
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <string>

#include "core/run/dispatch.h"
#include "platform/runtime.h"

namespace qz {

// An object under its name: owned when the script created it, only watched when
// it was bound to an object of the run time.
struct OleObject {
  std::unique_ptr<QObject> owned;
  QPointer<QObject> object;
};

struct OleObjectTable {
  std::map<std::string, OleObject> gOleObjects;  // key: upper-cased name
};

inline OleObjectTable& OleObjects() { return CurrentState<OleObjectTable>(); }

// Releases every object of the table.
void ClearOleObjects();

// name: the object name in parentheses (upper-cased, may be empty), path: the
// member path after it.
void SetOleProps(std::string objectName, std::string path, const std::string& value);
std::string SubstOleProps(std::string property, std::string objectName, const std::string& args);

}  // namespace qz
