#include "sysvars/register_sysvars.h"

#include "services/sysvar_service.h"
#include "sysvars/sysvar_writer.h"

namespace qz {

void RegisterSysVars() { SysVars().SetSysVar = SetSysVar; }

}  // namespace qz
