#include "sysvars/register_sysvars.h"

#include "core/run/dispatch.h"
#include "services/sysvar_service.h"
#include "sysvars/registry_category.h"
#include "sysvars/sysvar_writer.h"

namespace qz {

void RegisterSysVars() {
  SysVars().SetSysVar = SetSysVar;
  Dispatch().categories["REGISTRY"] = SubstRegistryProps;
}

}  // namespace qz
