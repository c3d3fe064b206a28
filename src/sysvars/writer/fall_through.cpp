#include "sysvars/writer/fall_through.h"

#include <exception>
#include <memory>

#include "model/script/script_state.h"
#include "services/extension_service.h"
#include "services/sysvar_service.h"

namespace qz {
namespace {

template <class Offer>
bool Taken(Offer offer) {
  try {
    return offer();
  } catch (const std::exception&) {
    return false;
  }
}

// The context is held for the call: the object's routine may run script code
// that switches the current context.
bool TakenByObject(std::shared_ptr<clScriptContext> context, const std::string& varName,
                   const std::string& value) {
  return Taken([&] { return SysVars().WriteObjProp(*context, varName, value); });
}

}  // namespace

bool OfferToOwners(const SysVarName& name, std::string& value, const std::string& varName) {
  if (Taken([&] { return Extensions().PluginSetSpecialVar(name.fullName, value); })) return true;
  if (Taken([&] {
        return Extensions().ExtensionSetProp(name.category, name.index, name.property, value);
      })) {
    return true;
  }
  if (TakenByObject(SharedCurrentScript(), varName, value)) return true;
  return TakenByObject(SharedMacroScript(), varName, value);
}

}  // namespace qz
