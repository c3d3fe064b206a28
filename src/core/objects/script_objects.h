#pragma once
// The script objects of a script context: references "<object>.<property>" that
// the substitution reads (its last resort) and the system-variable writer writes,
// first in the current context and then in the macro context. An object is named
// by its type ("Auto"), by its type and an instance ID ("Auto(rot)"), by a
// numeric ID that counts the context's instances in creation order ("Auto(2)",
// whatever their type), or as "DiesesObjekt" (the object whose label runs) and
// "BasisObjekt" (its base type). An instance is made on its first reference and
// kept under the text that named it until "<object>._Zerstören" or the stop of
// the run. The properties OBJEKTANZAHLGESAMT, OBJEKTLISTE and OBJEKTANZAHL count
// the instances without making one.
#include <memory>
#include <string>

#include "platform/runtime.h"

namespace qz {

class clQZObject;
class clScriptContext;

struct ObjectState {
  // The object whose label runs at the moment ("DiesesObjekt"); none outside.
  std::shared_ptr<clQZObject> gThisObject;
  // Object labels running inside each other.
  int labelDepth = 0;
};

ObjectState& ScriptObjects();

// The value of "<object>.<property>" in the context; Valid is set when the
// context answered (also with an empty value) and left as it was when it has no
// labels or no such object.
std::string ReadObjProp(clScriptContext& context, const std::string& ObjVar, bool& Valid);
// Writes "<object>.<property>"; true when the object took the value.
// "<object>._Zerstören" releases an existing instance (its stop label runs) and
// makes none.
bool WriteObjProp(clScriptContext& context, const std::string& ObjVar, const std::string& Value);
// The object named by ObjVar (see above), made from its type block on first use;
// none when the context has no such type. ObjVar keeps the type name when the
// name carried an instance ID. "BasisObjekt" turns PropName into
// "BasisObjekt.<property>". An instance whose set-up failed is returned without
// being kept.
std::shared_ptr<clQZObject> GetObjClass(clScriptContext& context, std::string& ObjVar,
                                        std::string& PropName);

// Fills the object entries of the system-variable service and the release of
// objects that the script model asks for.
void RegisterScriptObjects();

}  // namespace qz
