#include "core/objects/script_objects.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "core/objects/qz_object.h"
#include "model/script/interpreter_hooks.h"
#include "model/script/script_context.h"
#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/sysvar_service.h"

namespace qz {
namespace {

using Instances = clScriptContext::ObjectInstances;

Instances::iterator FindKey(Instances& instances, std::string_view key) {
  return std::find_if(instances.begin(), instances.end(),
                      [key](const auto& entry) { return EqualsNoCase(entry.first, key); });
}

// The instance at a 1-based position in creation order; none outside.
std::shared_ptr<clQZObject> InstanceAt(const Instances& instances, std::string_view id) {
  const std::optional<int32_t> position = RoundToInt32(StrToNumber(id));
  if (!position || *position < 1 || static_cast<size_t>(*position) > instances.size()) {
    return nullptr;
  }
  return instances[static_cast<size_t>(*position) - 1].second;
}

// The base name of a derived type's start label: the second parenthesised part
// ("Abgeleitet von:<base>"), after its first ":", trimmed.
std::string BaseNameOf(std::string_view startLabel) {
  const size_t firstClose = startLabel.find(')');
  if (firstClose == std::string_view::npos) return {};
  const size_t open = startLabel.find('(', firstClose);
  if (open == std::string_view::npos) return {};
  const size_t close = startLabel.find(')', open + 1);
  std::string_view part = startLabel.substr(
      open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
  const size_t colon = part.find(':');
  if (colon == std::string_view::npos) return {};
  return std::string(TrimBlanks(part.substr(colon + 1)));
}

// Makes an instance of the type from its block in the context; none when the
// context has no start label for it. An instance whose set-up failed is not
// kept: temporary tells the caller to release it after use.
std::shared_ptr<clQZObject> MakeInstance(clScriptContext& context, const std::string& typeName,
                                         const std::string& id, const std::string& key,
                                         bool& temporary) {
  constexpr bool kExact = true;
  std::string base;
  int32_t start = context.GetLabelIndex("Objekt(" + typeName + ")_Start", kExact);
  if (start < 0) {
    start = context.GetLabelIndex("Objekt(" + typeName + ")_Start(Abgeleitet von:*)");
    if (start < 0) return nullptr;
    if (const clScriptLine* line = context.Cmd(start)) base = BaseNameOf(line->MainPara());
  }
  auto object = std::make_shared<clQZObject>();
  temporary = object->Initialize(context, start, id).empty();
  object->DeclaringContext = context.weak_from_this();
  if (!temporary) {
    object->DerivedFrom = base;
    context.Objects().emplace_back(key, object);
  }
  return object;
}

std::shared_ptr<clQZObject> FindOrMake(clScriptContext& context, std::string& ObjVar,
                                       std::string& PropName, bool& temporary) {
  temporary = false;
  if (EqualsNoCase(ObjVar, context.CurrentProperty)) return nullptr;
  const std::shared_ptr<clQZObject>& running = ScriptObjects().gThisObject;
  if (EqualsNoCase(ObjVar, "DiesesObjekt")) return running;
  if (EqualsNoCase(ObjVar, "BasisObjekt")) {
    if (!running || running->DerivedFrom.empty()) return nullptr;
    PropName = ObjVar + "." + PropName;
    return running;
  }
  Instances& instances = context.Objects();
  if (const auto found = FindKey(instances, ObjVar); found != instances.end()) {
    return found->second;
  }
  const std::string key = ObjVar;
  const std::string id = TakeParenArg(ObjVar);
  if (!id.empty() && IsNumeric(id)) return InstanceAt(instances, id);
  return MakeInstance(context, ObjVar, id, key, temporary);
}

// Uses the object a reference names; an instance that was not kept is released
// afterwards, also when the use fails.
template <class Use>
auto WithObject(clScriptContext& context, std::string& object, std::string& property, Use use)
    -> decltype(use(std::shared_ptr<clQZObject>())) {
  bool temporary = false;
  const std::shared_ptr<clQZObject> found = FindOrMake(context, object, property, temporary);
  if (!temporary) return use(found);
  try {
    auto result = use(found);
    found->Dispose();
    return result;
  } catch (...) {
    found->Dispose();
    throw;
  }
}

std::string ObjectList(const Instances& instances) {
  std::string list;
  for (const auto& [key, object] : instances) {
    if (!list.empty()) list += "\r\n";
    list += object->ObjName() + "(" + object->ID() + ")";
  }
  return list;
}

size_t CountOfType(const Instances& instances, std::string_view typeName) {
  return static_cast<size_t>(std::count_if(
      instances.begin(), instances.end(),
      [typeName](const auto& entry) { return EqualsNoCase(entry.second->ObjName(), typeName); }));
}

// Takes an existing instance out of the context and releases it; false when the
// context keeps none under that name.
bool DestroyInstance(clScriptContext& context, std::string_view key) {
  Instances& instances = context.Objects();
  const auto found = FindKey(instances, key);
  if (found == instances.end()) return false;
  const std::shared_ptr<clQZObject> object = std::move(found->second);
  instances.erase(found);
  object->Dispose();
  return true;
}

}  // namespace

ObjectState& ScriptObjects() { return CurrentState<ObjectState>(); }

std::shared_ptr<clQZObject> GetObjClass(clScriptContext& context, std::string& ObjVar,
                                        std::string& PropName) {
  bool temporary = false;
  return FindOrMake(context, ObjVar, PropName, temporary);
}

std::string ReadObjProp(clScriptContext& context, const std::string& ObjVar, bool& Valid) {
  if (context.LabelCache().empty()) return {};
  std::string object = ObjVar;
  std::string property;
  constexpr bool kKeepSpaces = true;
  SplitFirst(object, property, ".", kKeepSpaces);
  const Instances& instances = context.Objects();
  const std::string upper = UpperAnsi(property);
  std::string value;
  if (upper == "OBJEKTANZAHLGESAMT") {
    value = std::to_string(instances.size());
  } else if (upper == "OBJEKTLISTE") {
    value = ObjectList(instances);
  } else if (upper == "OBJEKTANZAHL") {
    value = std::to_string(CountOfType(instances, object));
  } else {
    const bool found = WithObject(context, object, property, [&](std::shared_ptr<clQZObject> use) {
      if (use) value = use->ReadProp(property);
      return use != nullptr;
    });
    if (!found) return {};
  }
  Valid = true;
  return value;
}

bool WriteObjProp(clScriptContext& context, const std::string& ObjVar, const std::string& Value) {
  if (context.LabelCache().empty()) return false;
  std::string object = ObjVar;
  std::string property;
  constexpr bool kKeepSpaces = true;
  SplitFirst(object, property, ".", kKeepSpaces);
  // Destroying makes nothing: a missing instance is not set up only to go.
  if (EqualsNoCase(property, "_Zerst\xF6ren")) return DestroyInstance(context, object);
  return WithObject(context, object, property, [&](std::shared_ptr<clQZObject> use) {
    return use && use->WriteProp(property, Value);
  });
}

void RegisterScriptObjects() {
  SysVarService& sysVars = SysVars();
  sysVars.ReadObjProp = ReadObjProp;
  sysVars.WriteObjProp = WriteObjProp;
  Interpreter().ReleaseObject = [](clQZObject& object) { object.Dispose(); };
}

}  // namespace qz
