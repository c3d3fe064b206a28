#include "window_extensions/automation/ole_objects.h"

#include <QVariant>

#include "core/errors/error_report.h"
#include "platform/fault.h"
#include "platform/text/text.h"
#include "window_extensions/automation/named_calls.h"
#include "window_extensions/automation/object_classes.h"
#include "window_extensions/automation/object_paths.h"

namespace qz {
namespace {

constexpr char kBindRunning[] = "GET!";
constexpr size_t kMostOleArgs = 3;

// The box of a failed creation or call, with the description of the error that
// made it fail; the error is handled by the box and not left pending.
void ReportOleFailure(const std::string& text, const std::string& place, int error) {
  ShowRuntimeErrorFor(error, text, place);
}

QObject* FindOleObject(const std::string& name) {
  const auto& table = OleObjects().gOleObjects;
  const auto found = table.find(UpperAnsi(name));
  return found == table.end() ? nullptr : found->second.object.data();
}

// The object that owns the path's last member; path keeps that member.
QObject* ResolveOleMember(QObject* object, std::string& path) {
  int error = 0;
  return object && ResolveObjectPath(path, object, error) ? object : nullptr;
}

void CreateOleObject(const std::string& objectName, const std::string& path,
                     const std::string& progId) {
  OleObject entry;
  if (path == kBindRunning) {
    entry.object = RunningObject(progId);
  } else {
    entry.owned.reset(CreateObjectByProgId(progId, nullptr));
    entry.object = entry.owned.get();
  }
  if (!entry.object) {
    return ReportOleFailure("Objekt " + progId + " konnte nicht erstellt werden", "bei OLEObjekt",
                            429);
  }
  // A name already taken keeps its object; the new one goes again.
  OleObjects().gOleObjects.try_emplace(UpperAnsi(objectName), std::move(entry));
}

// Of two failed tries, the one that reached its member tells the user why: a
// later "no such member" of the other kind must not hide a wrong argument.
int TellingError(int earlier, int later) {
  return later == err::kNoSuchMember && earlier != 0 ? earlier : later;
}

// Method with the value, method without arguments (empty value only), then
// property let; 0 when one succeeded, else the telling error of the tries.
int CallOrAssign(QObject* object, const std::string& member, const std::string& value) {
  QVariant ignored;
  const std::string arg[1] = {value};
  int error = CallByName(object, member, arg, ignored);
  if (error != 0 && value.empty()) {
    error = TellingError(error, CallByName(object, member, {}, ignored));
  }
  if (error != 0) error = TellingError(error, LetByName(object, member, arg));
  return error;
}

// Method first, then property get, both with the same arguments.
int CallOrRead(QObject* object, const std::string& member, const std::vector<std::string>& args,
               QVariant& result) {
  const int error = CallByName(object, member, args, result);
  return error == 0 ? 0 : TellingError(error, GetByName(object, member, args, result));
}

}  // namespace

void ClearOleObjects() {
  // Moved out first: an object's destructor must not meet a half-cleared table.
  std::map<std::string, OleObject> released;
  released.swap(OleObjects().gOleObjects);
}

void SetOleProps(std::string objectName, std::string path, const std::string& value) {
  if (objectName.empty()) {
    const size_t dot = path.find('.');
    objectName = path.substr(0, dot);
    path = dot == std::string::npos ? std::string() : path.substr(dot + 1);
  }
  if (path.empty() || path == kBindRunning) {
    if (!value.empty()) return CreateOleObject(objectName, path, value);
    std::map<std::string, OleObject>& table = OleObjects().gOleObjects;
    if (const auto found = table.find(UpperAnsi(objectName)); found != table.end()) {
      OleObject released = std::move(found->second);
      table.erase(found);
    }
    return;
  }
  QObject* owner = ResolveOleMember(FindOleObject(objectName), path);
  if (!owner) return;
  if (const int error = CallOrAssign(owner, path, value); error != 0) {
    ReportOleFailure("Aufruf von " + path + " fehlgeschlagen", "bei OLEObjekt " + objectName,
                     error);
  }
}

std::string SubstOleProps(std::string property, std::string objectName, const std::string& args) {
  if (objectName.empty()) {
    const size_t dot = property.find('.', 1);
    if (dot == std::string::npos) {
      // Without an object name the value is the object's own text.
      QObject* object = FindOleObject(property);
      return object ? VariantText(QVariant::fromValue(object)) : std::string();
    }
    objectName = property.substr(0, dot);
    property.erase(0, dot + 1);
  }
  QObject* owner = ResolveOleMember(FindOleObject(objectName), property);
  if (!owner) return {};
  const char separator = args.find(';') != std::string::npos ? ';' : ',';
  const std::vector<std::string> parts = SplitCallArgs(args, separator);
  // More arguments than a reference passes: nothing is called, and with no
  // failed try there is nothing to report.
  if (parts.size() > kMostOleArgs) return {};
  QVariant result;
  if (const int error = CallOrRead(owner, property, parts, result); error != 0) {
    ReportOleFailure("Auf Element " + property + " konnte nicht zugegriffen werden",
                     "bei OLEObjekt " + objectName, error);
    return {};
  }
  return VariantText(result);
}

}  // namespace qz
