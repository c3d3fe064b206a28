#include "app/register_all.h"

#include "interpreter/label_calls.h"
#include "interpreter/register_control_flow.h"
#include "interpreter/register_inline_commands.h"
#include "interpreter/run_preparation.h"
#include "interpreter/services.h"
#include "sysvars/register_sysvars.h"
#include "variables/register_variables.h"

namespace qz {

void RegisterAll(Services& services) {
  RegisterVariables(services);
  RegisterSysVars(services);
  RegisterRunOptions(services);
  RegisterLabelCalls(services);
  RegisterControlFlow(services);
  RegisterInlineCommands(services);
}

}  // namespace qz
