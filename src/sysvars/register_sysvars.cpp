#include "sysvars/register_sysvars.h"

#include "interpreter/services.h"
#include "sysvars/sysvar_writer.h"

namespace qz {

void RegisterSysVars(Services& services) { services.SetSysVar = SetSysVar; }

}  // namespace qz
